#pragma once
// Registers the interface layer's components with the ComponentRegistry under their type names:
// Canvas, CanvasScaler, Image, Text, Button, Slider, InputField, ScrollRect, InputReceiver,
// RectMask, Animator, EventSystem, LayoutGroup, LayoutElement,
// ContentSizeFitter; and their template actions
// (Animator.SetTrigger, Animator.Play, InputField.ActivateInputField, Button.Press,
// ScrollRect.SetVerticalNormalizedPosition, Slider.SetValue, Image.SetSpritePath, Text.SetText,
// InputReceiver.SetInputEnabled). Safe to call more than once.
namespace fb {

void RegisterUiComponents();

}  // namespace fb
