#pragma once
// Automation commands that read the platform back end's records:
// {"cmd":"installs"} -> {"ok":true,"installs":[{"path","opener","launched","done","ok","error"}...]}
// {"cmd":"toasts"}   -> {"ok":true,"toasts":[{"text"}...]}
namespace engine {

class AutomationDriver;

void RegisterPlatformAutomation(AutomationDriver& driver);

}  // namespace engine
