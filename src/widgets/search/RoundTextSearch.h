#pragma once

#include <QBitmap>
#include <QPainterPath>
#include <QWidget>

class QLineEdit;
class QMenu;

// A search field in a grey capsule: a magnifier glass at the left (with an
// optional menu behind it), a grey hint while the field is empty, and a
// circular clear button at the right while it holds a search text.
//
// The hint is the field's placeholder, never its text: it is never reported
// through textChanged as if the user searched for it.
class RoundTextSearch : public QWidget
{
    Q_OBJECT

public:
    explicit RoundTextSearch(QWidget *parent = nullptr);
    RoundTextSearch(const QString &text, QWidget *parent = nullptr);
    RoundTextSearch(const QString &text, const QString &defaultText, QWidget *parent = nullptr);

    static QPainterPath roundedPath(const QRect &rect);
    QRect glassRect() const;
    QRect clearButtonRect() const;
    bool onGlass(const QPoint &p) const { return glassRect().contains(p); }
    bool onClearButton(const QPoint &p) const { return clearButtonRect().contains(p); }

    QLineEdit *lineEdit() const { return m_lineEdit; }
    QString defaultText() const { return m_defaultText; }
    QString text() const;
    // Whether the clear button is shown (a search text is present).
    bool hasSearchText() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize sizeHint() const override;

signals:
    void textChanged(const QString &text);
    void textEdited(const QString &text);

public slots:
    void setText(const QString &text);
    void setDefaultText(const QString &text);
    void setMenu(QMenu *menu);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build(const QString &text, const QString &defaultText);

    int m_iconSize = 14;
    QMenu *m_menu = nullptr;
    QString m_defaultText;
    QLineEdit *m_lineEdit = nullptr;
    QBitmap m_mask;
    QRect m_cachedRect;
    QPainterPath m_outline;
};
