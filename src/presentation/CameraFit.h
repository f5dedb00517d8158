#pragma once
// How the cameras frame the 16:9 picture on any screen: a narrower screen gets bands above and
// below (the canvas matches the width), a wider one bands left and right (it matches the height).
#include "platform/object/Geometry.h"

namespace fb {

struct CameraFit {
    float canvasMatch = 1;  // canvas scaler: 0 match width, 1 match height
    Rect viewport;          // main and particles cameras, normalised, y from the bottom
    float orthographicSize = 0;
    Rect bandViewport;  // the band camera
    float bandOrthographicSize = 0;
};

CameraFit ComputeCameraFit(int _screenWidth, int _screenHeight);

}  // namespace fb
