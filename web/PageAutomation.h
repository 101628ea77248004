#pragma once
// window.blockshelfAutomation(line) in the page: one JSON command line in, a promise of
// the answer line out, the same protocol as --automation. Every command is answered by
// the driver at once except "idle", which must let the page's event loop deliver fetches
// and file jobs: its frames run one per turn of the loop, with the same rule of quiet
// frames as the headless host. A page running in its window answers only the commands
// that read (the wall clock runs its frames), for a check of what touch did.
namespace engine {
class AutomationDriver;
class HeadlessHost;
class Runtime;
}  // namespace engine

namespace web {

void InstallPageAutomation(engine::AutomationDriver& driver, engine::HeadlessHost& host, engine::Runtime& runtime);
/// The reading commands alone, for a page whose window host runs the frames.
void InstallPageReadings(engine::AutomationDriver& driver, engine::Runtime& runtime);

}  // namespace web
