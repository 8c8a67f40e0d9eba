#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QMovie;

// A small frameless application-modal box with an optional animation and a
// line of text, shown while the program works without returning to the
// event loop.
class UIWaitDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UIWaitDialog(const QString &text = QString(), QWidget *parent = nullptr);

    QLabel *movieLabel() const { return m_movieLabel; }
    QLabel *textLabel() const { return m_textLabel; }
    QMovie *defaultMovie() const { return m_defaultMovie; }

public slots:
    void setDefaultMovie();
    void setMovie(QMovie *movie);
    void setText(const QString &text);

private:
    QHBoxLayout *m_layout = nullptr;
    QLabel *m_movieLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QMovie *m_defaultMovie = nullptr;
};
