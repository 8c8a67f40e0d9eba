#include "PublisherAnswers.h"

#include "publishing/publisher/UIPublisher.h"

#include <QDialog>
#include <QTest>

ModalAnswer waitForPublisher(const ModalQuestion &question)
{
    auto *publisher = qobject_cast<UIPublisher *>(question.dialog);
    if (!publisher)
        return {};
    QTest::qWaitFor([publisher] { return publisher->isFinished(); }, 60000);
    return {QDialog::Accepted, {}, {}};
}
