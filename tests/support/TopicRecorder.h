#pragma once

// A help service that notes the topics asked for instead of opening the
// manual, for tests of the dialogs' Help buttons.

#include "widgets/help/HelpService.h"

#include <QStringList>

class TopicRecorder : public HelpService
{
public:
    void setParentWidget(QWidget *) override {}
    void showHelpWindow() override {}
    bool showTopic(const QString &topic) override
    {
        topics << topic;
        return true;
    }
    void setLanguage(const QString &) override {}
    void closeHelpWindow() override {}
    void destroyHelpWindow() override {}

    QStringList topics;
};
