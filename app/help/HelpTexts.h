#pragma once
// The two page texts (app/help/texts/), alternating headline and body lines.

namespace app::help {

extern const char* const HELP_TEXT;
extern const char* const COMMANDS_TEXT;

}  // namespace app::help
