#include "PublisherAnswers.h"

#include "publishing/publisher/UIPublisher.h"

#include <QDialog>
#include <QTest>

ModalAnswer waitForPublisher(const ModalQuestion &question)
{
    auto *publisher = qobject_cast<UIPublisher *>(question.dialog);
    if (!publisher)
        return {};
    // A publication that never ends fails the test asking it, rather than
    // costing the wait and going on as if it had ended.
    if (!QTest::qWaitFor([publisher] { return publisher->isFinished(); }, 60000))
        QTest::qFail("the publication did not end within 60 s", __FILE__, __LINE__);
    return {QDialog::Accepted, {}, {}};
}
