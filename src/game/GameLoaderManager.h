#pragma once
// The boot scene's loader: a loading screen whose picture brightens and whose "LOADING" text counts
// dots while the main scene loads; it removes itself once the main canvas is ready to show.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Event.h"

namespace fb {

class Image;
class Text;
struct SceneInfo;

class GameLoaderManager : public Component {
public:
    const char* TypeName() const override { return "GameLoaderManager"; }
    static constexpr int kMainSceneIndex = 1;

    Object* loaderCameraGo = nullptr;
    Object* loadeCanvasGo = nullptr;
    Image* loadingImg = nullptr;
    Text* loadingText = nullptr;
    bool isImgFullColor = false;
    float imgCurrTime = 0;
    float imgTime = 125;
    float loadingCurrTime = 0;
    bool isLoading = false;
    std::string loadingStr = "LOADING";

    // The dots after the loading text for a time in the 1.25-second cycle.
    static const char* DotsFor(float _loadingCurrTime);

protected:
    void Awake() override;
    void Update(double _dt) override;
    void OnDestroy() override;

private:
    Routine LoadMain();
    Routine HandOver();
    void OnSceneLoaded(const SceneInfo& _scene);
    void FitCamera();
    SubscriptionId sceneSub = 0;
};

}  // namespace fb
