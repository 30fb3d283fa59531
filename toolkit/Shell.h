#pragma once

#include <QIcon>
#include <QString>
#include <functional>

class QApplication;
class QWidget;

namespace toolkit {

// Shell services every window uses: message boxes, loading and closing windows, the visual style.
// Message boxes and window loads go through replaceable handlers so tests can answer them.
class Shell {
public:
    using MessageHandler = std::function<void(const QString& text)>;
    using LoadHandler = std::function<void(QWidget* window)>;

    // Fonts, the Chinese translation of Qt's own texts and the style; called once at start.
    static void setUpApplication(QApplication& app);

    // A plain information box with the text and one OK button, over parent (else the active
    // window). Every box is of the one kind 0.
    static void messageBox(const QString& text, QWidget* parent = nullptr, int kind = 0);

    // Shows the window; a dialog loaded modal returns when it closes. A top-level main window
    // is shown and the call returns at once.
    static void loadWindow(QWidget* window, bool modal = true);
    static void closeWindow(QWidget* window);

    static void enableVisualStyle(int on = 1);

    // The busy pointer while the window thread waits (for a lock on the book); it goes when the
    // event loop runs again, or when a message box opens.
    static void showBusyPointer();

    // The tray icon with its tooltip, only where the desktop offers a tray.
    static void setTrayIcon(QWidget* window, const QIcon& icon, const QString& tooltip);

    // Test seams: with a handler set, the handler takes the box or the window instead of a person.
    static void setMessageHandler(MessageHandler handler);
    static void setLoadHandler(LoadHandler handler);
};

} // namespace toolkit
