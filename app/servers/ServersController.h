#pragma once
// The servers list's data: the parsed servers file and the server items built from it.
// (Its cards and description panel come with the servers screen.)
#include <memory>
#include <vector>

#include "app/core/ModContentData.h"
#include "app/core/ServersContent.h"
#include "engine/core/Component.h"

namespace app {

class ServersController : public engine::Component {
public:
    std::vector<ServersContent> Servers;
    std::vector<ModContentData*> allObjList;

    /// Builds allObjList from Servers; the first n / 5 items are new.
    void InitListModContentData();

    std::string TypeName() const override { return "ServersController"; }

private:
    std::vector<std::unique_ptr<ModContentData>> _records;
};

}  // namespace app
