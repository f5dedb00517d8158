/*
 * Compares the screen's aspect with 16:9 and derives from the ratio r the viewports, camera sizes
 * and canvas match.
 */
#include "presentation/CameraFit.h"

namespace fb {

CameraFit ComputeCameraFit(int _screenWidth, int _screenHeight) {
    constexpr float kPictureAspect = 16.0f / 9.0f;
    CameraFit f;
    // A screen without a size would divide by zero; it gets full viewports and camera sizes of 0.
    if (_screenWidth <= 0 || _screenHeight <= 0) {
        f.viewport = f.bandViewport = {0, 0, 1, 1};
        return f;
    }
    float aspect = static_cast<float>(_screenWidth) / static_cast<float>(_screenHeight);
    float r = aspect / kPictureAspect;
    // For 1024 x 768, r is 0.75: the picture takes 0.75 of the height, starting at 0.125.
    if (r < 1) {
        f.canvasMatch = 0;
        f.viewport = {0, (1 - r) / 2, 1, r};
        f.orthographicSize = static_cast<float>(_screenHeight) / 100.0f * 0.5f;
        f.bandViewport = {(1 - 1 / r) / 2, 0, 1 / r, 1};
        f.bandOrthographicSize = f.orthographicSize;
    } else {
        f.canvasMatch = 1;
        // For 2000 x 900, e is 0.2: the picture takes 0.8 of the width, starting at 0.1. At
        // exactly 16:9, e is 0.
        float e = 1 - kPictureAspect / aspect;
        f.viewport = {e / 2, 0, 1 - e, 1};
        f.orthographicSize = static_cast<float>(_screenWidth) / 100.0f * 0.5f;
        f.bandViewport = {0, (1 - r) / 2, 1, r};
        f.bandOrthographicSize = f.orthographicSize;
    }
    return f;
}

}  // namespace fb
