#pragma once
// Reads SDL's event queue: pointer, wheel, key and text input go to InputQueue (pointer positions in
// renderer pixels), window changes and the quit request are reported.
namespace fb {

struct WindowEventResult {
    bool quit = false;
    bool resized = false;  // the window's size changed
    bool exposed = false;  // the window must be drawn again
};

// _pixelsPerPointX/Y: renderer output pixels per window coordinate (above 1 on high-density screens).
WindowEventResult PumpWindowEvents(float _pixelsPerPointX, float _pixelsPerPointY);
// Waits up to _ms for an event (without taking it), so that an idle window does not spin.
void WaitForWindowEvent(int _ms);
// Starts SDL's video subsystem once; false (and an error line) when there is no display.
bool InitVideo();

}  // namespace fb
