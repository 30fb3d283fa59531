#include "toolkit/Shell.h"

#include "toolkit/AppStyle.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStyleFactory>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTranslator>

namespace toolkit {

namespace {
bool busyPointerShown = false;

void restorePointer()
{
    if (!busyPointerShown)
        return;
    busyPointerShown = false;
    QApplication::restoreOverrideCursor();
}

Shell::MessageHandler& messageHandler()
{
    static Shell::MessageHandler handler;
    return handler;
}
Shell::LoadHandler& loadHandler()
{
    static Shell::LoadHandler handler;
    return handler;
}
} // namespace

void Shell::setUpApplication(QApplication& app)
{
    // The forms name Windows fonts; draw them with whatever CJK face the machine has.
    const QStringList cjk = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    QStringList preferred;
    for (const char* face : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC", "AR PL UMing CN"})
        if (cjk.contains(QString::fromUtf8(face)))
            preferred << QString::fromUtf8(face);
    for (const QString& f : cjk)
        if (!preferred.contains(f))
            preferred << f;
    if (!preferred.isEmpty()) {
        QFont::insertSubstitutions(QStringLiteral("宋体"), preferred);
        QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), preferred);
        QFont font = app.font();
        font.setFamilies(QStringList{font.family()} + preferred);
        app.setFont(font);
    }

    // Calendars take their month and day names from the locale, not from the translation: both are
    // Chinese whatever the system's locale. The program's own number and date texts ignore it.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    auto* translator = new QTranslator(&app);
    if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    enableVisualStyle(1);
}

void Shell::messageBox(const QString& text, QWidget* parent, int)
{
    // A box that ends a wait is read with the ordinary pointer.
    restorePointer();
    if (messageHandler()) {
        messageHandler()(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    box.exec();
}

void Shell::loadWindow(QWidget* window, bool modal)
{
    if (loadHandler()) {
        loadHandler()(window);
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog && modal) {
        dialog->exec();
        return;
    }
    window->show();
}

void Shell::closeWindow(QWidget* window)
{
    window->close();
}

void Shell::enableVisualStyle(int on)
{
    // Once is enough: every window asks for it when it opens.
    if (on != 1 || !qApp || qobject_cast<AppStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new AppStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}

void Shell::showBusyPointer()
{
    if (busyPointerShown || !qApp)
        return;
    busyPointerShown = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The thread is blocked until the wait ends; the first pass of the event loop after it is
    // the end.
    QTimer::singleShot(0, qApp, restorePointer);
}

void Shell::setTrayIcon(QWidget* window, const QIcon& icon, const QString& tooltip)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // Parented to the application, so the icon stays after the window that set it closes.
    static QSystemTrayIcon* tray = nullptr;
    if (!tray)
        tray = new QSystemTrayIcon(qApp);
    Q_UNUSED(window);
    tray->setIcon(icon);
    tray->setToolTip(tooltip);
    tray->show();
}

void Shell::setMessageHandler(MessageHandler handler)
{
    messageHandler() = std::move(handler);
}

void Shell::setLoadHandler(LoadHandler handler)
{
    loadHandler() = std::move(handler);
}

} // namespace toolkit
