#pragma once

#include <QPointer>
#include <QWidget>

class ProjectLanguages;
class QHBoxLayout;
class QLabel;
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"

// The pages panel's bar of language flags on a multilingual site: one
// checkable flag per site language, after a settings button that asks for
// the page's language settings. Choosing a flag writes its code into the
// main window's edited language and announces it.
class MultilanguageToolBar : public QWidget
{
    Q_OBJECT
public:
    MultilanguageToolBar(QWidget *parent, QString *currentLanguage);

    void setLanguages(const ProjectLanguages &languages);
    void setMultilanguageEnabled(bool enabled);
    void refresh();
    QList<StylizedButton *> languageButtons() const;
    // The languages in which the page shown still holds the model's words
    // while another language holds the user's: named beside the flags.
    void setModelTextLanguages(const QStringList &codes);
    QLabel *modelTextNote() const { return m_modelNote; }
    StylizedButton *settingsButton() const { return m_settingsButton; }
    // The picture file the settings button shows.
    QString settingsIconPath() const { return m_settingsIconPath; }

signals:
    void langChanged(const QString &code);
    void langDialogSettingsRequired();

public slots:
    void changeLang();

private:
    QString *m_currentLanguage;
    QPointer<QHBoxLayout> m_layout;
    QPointer<StylizedButton> m_settingsButton;
    QPointer<StylizedGroupButton> m_group;
    QLabel *m_modelNote = nullptr;
    QString m_settingsIconPath;
    bool m_switch = false;
    bool m_ready = false;
};
