/*
 * Builds a row of two labels, one for an animation and one for text, that callers fill through the
 * setters. The animation stays empty until a movie is set; the built-in one is loaded on first
 * request.
 */
#include "widgets/misc/UIWaitDialog.h"
#include "widgets/styled/WidgetUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>

UIWaitDialog::UIWaitDialog(const QString &text, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    // Set on the window itself, so input to the other windows is blocked with show() as well as
    // with exec().
    setWindowModality(Qt::ApplicationModal);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("UIWaitDialog"));
    resize(261, 54);
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_movieLabel = new QLabel(this);
    m_movieLabel->setObjectName(QStringLiteral("lMovie"));
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    policy.setHeightForWidth(m_movieLabel->sizePolicy().hasHeightForWidth());
    m_movieLabel->setSizePolicy(policy);
    m_movieLabel->setAlignment(Qt::AlignCenter);
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("lText"));
    m_textLabel->setStyleSheet(followSystemFont(QStringLiteral("font-size: 11px")));
    m_layout->addWidget(m_movieLabel);
    m_layout->addWidget(m_textLabel);
    setWindowTitle(QString());
    if (!text.isEmpty())
        setText(text);
}

void UIWaitDialog::setText(const QString &text)
{
    m_textLabel->setText(text);
}

void UIWaitDialog::setMovie(QMovie *movie)
{
    // The label does not take ownership of the movie, and a movie passed in is not started here.
    m_movieLabel->clear();
    m_movieLabel->setMovie(movie);
}

void UIWaitDialog::setDefaultMovie()
{
    // Created once and started, then reused by later calls, even after another movie was shown in
    // between; the dialog owns it as parent.
    if (!m_defaultMovie) {
        m_defaultMovie = new QMovie(QStringLiteral(":/images/loading.gif"), QByteArray(), this);
        // Each frame decoded once, however long the wait.
        m_defaultMovie->setCacheMode(QMovie::CacheAll);
        m_defaultMovie->start();
    }
    setMovie(m_defaultMovie);
}

#include "moc_UIWaitDialog.cpp"
