#pragma once
// Why the character selection is open, and where its opening or closing animation stands.
namespace fb {

enum class SelectionMenuType { NewCamp = 0, Dead = 1, Selection = 2, Final = 3 };
enum class SelectionMenuState { Opening = 0, Open = 1, Closing = 2, Close = 3 };

}  // namespace fb
