#pragma once
// Owns what the app's remote access runs on (the HTTP client) for the scene's lifetime,
// and configures the storage access from the deployment settings.
#include "engine/core/Component.h"

#include <memory>

namespace engine {
class HttpClient;
}

namespace app {

class AppServices : public engine::Component {
public:
    AppServices();
    ~AppServices() override;

    std::string TypeName() const override { return "AppServices"; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<engine::HttpClient> _http;
};

}  // namespace app
