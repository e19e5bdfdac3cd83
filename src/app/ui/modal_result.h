#pragma once
// How a modal form was closed; the display-free editors and the GTK windows
// share it.

namespace korv::ui {

enum class ModalResult { None, Ok, Cancel, Yes, No };

}  // namespace korv::ui
