/*
 * Runs one movie from start to clean-up. PlayNodeVideo starts it, and Update then polls the player
 * and raises videoDone when the picture ends, breaks off or is skipped. A skip outside the intro
 * also starts a sound fade, which Update carries on over later frames. The asset archive handed
 * over with the movie is kept until the game enters ClearingData or the component is destroyed,
 * whichever comes first. FitCamera is independent of playback and runs once from Start.
 */
#include "presentation/VideoPlayerMgr.h"

#include "core/GameControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/object/Object.h"
#include "platform/render/Camera.h"
#include "platform/resources/ResourceArchive.h"
#include "platform/video/VideoPlayer.h"

namespace fb {

// The player on this object wins over one found among its children. If neither exists the pointer
// stays null, which is why each later use tests it.
void VideoPlayerMgr::Awake() {
    videoPlayer = gameObject()->GetComponent<VideoPlayer>();
    if (!videoPlayer)
        videoPlayer = gameObject()->GetComponentInChildren<VideoPlayer>(true);
}

void VideoPlayerMgr::Start() {
    FitCamera(Device::ScreenWidth(), Device::ScreenHeight());
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));
}

// Compares the screen's shape with 16:9 and shrinks the viewport on one axis, in fractions of the
// screen. Without a camera, or with a size of zero or less, nothing is changed, which also keeps
// the divisions below valid.
void VideoPlayerMgr::FitCamera(int _w, int _h) {
    Camera* cam = nullptr;
    // The assignment inside the condition is intended: the search stops at the first child branch
    // holding a camera, and cam is null again if the last branch had none.
    for (auto& child : object().children())
        if ((cam = child->GetComponentInChildren<Camera>(true)))
            break;
    if (!cam || _w <= 0 || _h <= 0)
        return;
    const float screenRatio = static_cast<float>(_w) / static_cast<float>(_h);
    const float ratio = screenRatio / (16.0f / 9.0f);
    // Narrower than 16:9, so the full width is used with bands above and below. For 1024 x 768 the
    // ratio is 1.333 / 1.778 = 0.75, giving a viewport 0.75 high that starts at 0.125.
    if (ratio < 1) {
        cam->orthographicSize = static_cast<float>(_h) / 100.0f * 0.5f;
        cam->viewport = Rect{0, (1 - ratio) / 2, 1, ratio};
    } else {
        cam->orthographicSize = static_cast<float>(_w) / 100.0f * 0.5f;
        // b is the share of the width left to both side bands together. For 2560 x 1080 it is 1 -
        // 1.778 / 2.370 = 0.25, so the picture starts at 0.125 and is 0.75 wide. At exactly 16:9
        // it is about 0.
        const float b = 1 - (16.0f / 9.0f) / screenRatio;
        cam->viewport = Rect{b / 2, 0, 1 - b, 1};
    }
}

void VideoPlayerMgr::PlayNodeVideo(std::shared_ptr<ResourceArchive> _assetToUnload, bool _isVideoIntro) {
    isVideoIntro = _isVideoIntro;
    if (videoPlayer)
        videoPlayer->Play();
    videoPlaying = true;
    // A call without an archive leaves the one already held in place.
    if (_assetToUnload)
        assetToUnload = std::move(_assetToUnload);
}

// A movie that has already finished cannot be skipped, so videoClicked stays false and no fade
// begins after a natural end.
void VideoPlayerMgr::OnVideoClick() {
    if (videoClicked || videoDone)
        return;
    videoClicked = true;
    videoDone = true;
}

void VideoPlayerMgr::Update(double _dt) {
    if (videoPlayer && videoPlayer->submitDown())
        OnVideoClick();
    if (videoPlayer && videoPlaying && !videoDone) {
        if (videoPlayer->isPlaying()) {
            const double length = videoPlayer->length();
            // A length of 0 or less gives no end to measure against, so it never finishes the
            // movie here. With a length of 12 s, done is raised from 11.9 s on.
            if (length > 0 && videoPlayer->time() >= length - kDoneBeforeEnd)
                videoDone = true;
        } else if (videoPlayer->isDone()) {
            // Ended before its announced end (broken off) or never started (not a movie): the
            // node goes on rather than waiting on a black screen.
            videoDone = true;
        }
    }
    AudioSource* sound = videoPlayer ? videoPlayer->GetTargetAudioSource(0) : nullptr;
    // The test on currentFadeValue also makes the fade run only once: a finished fade leaves it at
    // 0.1 or less.
    if (!isVideoIntro && videoDone && videoClicked && !videoFadingOut && sound && currentFadeValue > 0.1f) {
        // The fade starts from the volume in force, not from 1, so the sound does not jump up when
        // a quieter movie is skipped.
        currentFadeValue = sound->volume();
        videoFadingOut = true;
    }
    if (videoFadingOut) {
        // The drop is linear in time. With fadeOutTime 2.5 the value loses 0.4 a second, so from
        // volume 1 it reaches the 0.1 limit after 2.25 s, where the sound is cut to 0.
        currentFadeValue -= static_cast<float>(_dt) / fadeOutTime;
        if (sound)
            sound->SetVolume(std::max(currentFadeValue, 0.0f));
        if (currentFadeValue <= 0.1f) {
            if (sound)
                sound->SetVolume(0);
            videoFadingOut = false;
        }
    }
}

void VideoPlayerMgr::OnChangeState() {
    if (!GameControl::instance || GameControl::instance->gameState != GameState::ClearingData)
        return;
    // The subscription goes first so that no further state change reaches this handler once
    // destruction is requested.
    stateSub.Reset();
    ReleaseArchive();
    Object::Destroy(gameObject());
}

// Can be called repeatedly: the pointer is cleared after the unload, so the call from OnDestroy
// finds nothing left to do after OnChangeState has run.
void VideoPlayerMgr::ReleaseArchive() {
    if (assetToUnload)
        assetToUnload->Unload();
    assetToUnload.reset();
}

void VideoPlayerMgr::OnDestroy() {
    stateSub.Reset();
    ReleaseArchive();
}

}  // namespace fb
