#pragma once

namespace mivaro {

class Dialogs;
class ModalHost;
struct ApplicationState;
struct Document;

// What every window of the program works with: the one document and the application state,
// which it reads and changes in place, the message boxes and file dialogs, and the modal
// pattern. The application object owns all four; windows keep the references.
struct WindowContext {
    Document& document;
    ApplicationState& state;
    Dialogs& dialogs;
    ModalHost& modal;
};

} // namespace mivaro
