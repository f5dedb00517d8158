#pragma once
// A movie node (or the intro): plays the movie set on the VideoPlayer of its widget, reports when it
// is done (0.1 s before its end, when it was skipped, or at once when it cannot be played), and on a
// skip fades the movie's sound out over fadeOutTime. The confirm key and the widget's full-screen
// button skip. Its camera is fitted around the 16:9 picture, with bands on the narrower side.
#include <memory>

#include "platform/object/Component.h"
#include "platform/object/Event.h"

namespace fb {

class ResourceArchive;
class VideoPlayer;

class VideoPlayerMgr : public Component {
public:
    const char* TypeName() const override { return "VideoPlayerMgr"; }

    // Seconds before the end at which a movie that plays through counts as done.
    static constexpr double kDoneBeforeEnd = 0.1;

    VideoPlayer* videoPlayer = nullptr;
    bool videoDone = false;
    bool videoPlaying = false;
    bool videoClicked = false;
    bool videoFadingOut = false;
    float fadeOutTime = 2.5f;
    float currentFadeValue = 1.0f;
    bool isVideoIntro = false;
    std::shared_ptr<ResourceArchive> assetToUnload;

    void PlayNodeVideo(std::shared_ptr<ResourceArchive> _assetToUnload, bool _isVideoIntro);
    void OnVideoClick();
    // The movie camera's fit for a screen of _w x _h pixels (used at the first frame).
    void FitCamera(int _w, int _h);

protected:
    void Awake() override;
    void Start() override;
    void Update(double _dt) override;
    void OnDestroy() override;

private:
    void OnChangeState();
    void ReleaseArchive();
    Subscription stateSub;
};

}  // namespace fb
