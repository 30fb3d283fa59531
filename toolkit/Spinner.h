#pragma once

#include <QWidget>

class QToolButton;

namespace toolkit {

// A narrow up/down control without text: two arrow buttons stacked, fitting 16 by 24 pixels.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    // 1 for up, -1 for down.
    void stepped(int direction);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace toolkit
