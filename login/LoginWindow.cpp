#include "login/LoginWindow.h"

#include <QPointer>

#include "frame/Session.h"
#include "frame/WholeReads.h"
#include "login/UsersWindow.h"
#include "store/Book.h"
#include "store/PasswordHash.h"
#include "store/Rows.h"
#include "toolkit/Combo.h"
#include "toolkit/Shell.h"
#include "ui_LoginWindow.h"

using store::Condition;
using store::kExitRecord;
using toolkit::Shell;
namespace field = store::field;

namespace {

QPointer<LoginWindow>& instance()
{
    static QPointer<LoginWindow> window;
    return window;
}

std::function<void()>& mainWindowLoader()
{
    static std::function<void()> load;
    return load;
}

// What the password box shows for a remembered password: the stored hash never leaves the book.
const QString kRememberedStandIn = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022");

} // namespace

LoginWindow::LoginWindow(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::LoginWindow>())
{
    ui->setupUi(this);
    move(50, 50);
    setWindowIcon(QIcon(QStringLiteral(":/images/app_icon.png")));
    toolkit::prepareCombo(ui->组合框1);
    instance() = this;

    toolkit::onComboItemSelected(ui->组合框1, this, [this] { onOperatorChanged(); });
    connect(ui->编辑框1, &QLineEdit::textEdited, this, [this] { m_standInFor.clear(); });
    connect(ui->按钮1, &QPushButton::clicked, this, &LoginWindow::onOkClicked);
    connect(ui->按钮2, &QPushButton::clicked, this, &LoginWindow::onCancel);
    connect(ui->按钮3, &QPushButton::clicked, this, &LoginWindow::onRegisterUser);
    onLoad();
}

LoginWindow::~LoginWindow() = default;

LoginWindow* LoginWindow::openInstance()
{
    LoginWindow* window = instance();
    return window && window->isVisible() ? window : nullptr;
}

void LoginWindow::setMainWindowLoader(std::function<void()> load)
{
    mainWindowLoader() = std::move(load);
}

void LoginWindow::fillPassword(const QString& name, bool remembered)
{
    remembered = remembered && name != kExitRecord;
    m_standInFor = remembered ? name : QString();
    ui->编辑框1->setText(remembered ? kRememberedStandIn : QString());
}

void LoginWindow::onLoad()
{
    Shell::enableVisualStyle(1);
    const bool opened = store::openBookTable(数据库连接, 记录集, store::table::用户) == 1;

    const int count = 记录集.recordCount();
    // A book that cannot be read is not one without operators: registering would not help.
    if (!opened || 记录集.readFailed()) {
        Shell::messageBox(store::unreadableBookText(), this);
        return;
    }
    if (count < 2) {
        toolkit::setComboText(ui->组合框1, QStringLiteral("请先注册用户"));
        return;
    }

    toolkit::clearComboItems(ui->组合框1);
    store::readOperatorRows(记录集, [this] {
        QString name;
        记录集.readText(field::用户, name);
        toolkit::addComboItem(ui->组合框1, name);
    });
    数据库连接.command(4);

    记录集.moveFirst();
    if (记录集.find(Condition(field::用户, kExitRecord)) == 1) {
        QString last;
        记录集.readText(field::级别, last);
        if (!last.isEmpty()) {
            记录集.moveFirst();
            toolkit::setComboText(ui->组合框1, last);
            记录集.find(Condition(field::用户, last));
            bool remember = false;
            记录集.readLogical(field::密码记忆, remember);
            fillPassword(last, remember);
        } else {
            toolkit::setComboText(ui->组合框1, QString());
        }
    }

    Shell::setTrayIcon(this, QIcon(QStringLiteral(":/images/tray_icon.png")), QStringLiteral("Calvoro"));
}

void LoginWindow::onOperatorChanged()
{
    const QString name = toolkit::comboText(ui->组合框1);
    frame::WholeReads reads(this);
    记录集.moveFirst();
    记录集.find(Condition(field::用户, name));
    bool remember = false;
    记录集.readLogical(field::密码记忆, remember);
    fillPassword(name, remember);
}

void LoginWindow::onOkClicked()
{
    const QString name = toolkit::comboText(ui->组合框1);
    {
        // Only the look-up: the main window opens from this press, and its own presses tell
        // their own failures.
        frame::WholeReads reads(this);
        store::openBookTable(数据库连接, 记录集, store::table::用户);
        记录集.moveFirst();
        const bool found = name != kExitRecord && 记录集.find(Condition(field::用户, name)) == 1;
        // A book that could not be searched says so, not that the name is wrong.
        if (!reads.whole())
            return;
        if (!found) {
            Shell::messageBox(QStringLiteral("用户名错误。"), this);
            return;
        }
    }

    // A remembered password logs its own operator in while the box is left as it was filled.
    bool remembered = false;
    记录集.readLogical(field::密码记忆, remembered);
    QString stored;
    记录集.readText(field::密码, stored);
    const bool standIn = !m_standInFor.isEmpty() && m_standInFor == name && ui->编辑框1->text() == kRememberedStandIn;
    const bool matches = standIn ? remembered : store::passwordMatches(stored, ui->编辑框1->text());
    if (!matches) {
        Shell::messageBox(QStringLiteral("用户名或密码错误！"), this);
        return;
    }

    记录集.writeLogical(field::密码记忆, ui->选择框1->isChecked());
    记录集.saveRecord();

    {
        // A book that could not be searched is told as such, not as a missing exit record; the
        // login goes on either way.
        frame::WholeReads reads(this);
        记录集.moveFirst();
        if (记录集.find(Condition(field::用户, kExitRecord)) == 1) {
            记录集.writeText(field::级别, name);
            记录集.saveRecord();
        } else if (reads.whole()) {
            Shell::messageBox(QStringLiteral("查找失败。"), this);
        }
    }

    frame::setCurrentOperator(name);
    if (mainWindowLoader())
        mainWindowLoader()();
}

void LoginWindow::onCancel()
{
    Shell::closeWindow(this);
}

void LoginWindow::onRegisterUser()
{
    UsersWindow users(this);
    // A new operator's name goes into the operator box; its items are not refreshed.
    connect(&users, &UsersWindow::operatorAdded, this,
            [this](const QString& name) { toolkit::setComboText(ui->组合框1, name); });
    Shell::loadWindow(&users, true);
}
