/*
 * Creates the tools and hands their ownership to the caller. The push order has to match
 * ToolIndex, since the buttons select by position: FillTool at 0 is TOOL_FILL and BucketTool at 4
 * is TOOL_BUCKET.
 */
#include "app/skinmaker/editor/tools/BrushTool.h"
#include "app/skinmaker/editor/tools/BucketTool.h"
#include "app/skinmaker/editor/tools/ColorPickerTool.h"
#include "app/skinmaker/editor/tools/EraserTool.h"
#include "app/skinmaker/editor/tools/FillTool.h"

namespace app::SkinMaker {

std::vector<std::unique_ptr<SkinTool>> MakeSkinTools() {
    std::vector<std::unique_ptr<SkinTool>> tools;
    tools.push_back(std::make_unique<FillTool>());
    tools.push_back(std::make_unique<EraserTool>());
    tools.push_back(std::make_unique<ColorPickerTool>());
    tools.push_back(std::make_unique<BrushTool>());
    tools.push_back(std::make_unique<BucketTool>());
    return tools;
}

}  // namespace app::SkinMaker
