/*
 * The push functions all end as handlers in one queue, and answer() takes the front handler for
 * each question it records. While an instance lives it is the answerer that ModalSeam holds.
 */
#include "ScriptedAnswerer.h"

#include <QDialog>

ScriptedAnswerer::ScriptedAnswerer() : m_previous(ModalSeam::answerer())
{
    ModalSeam::setAnswerer(this);
}

ScriptedAnswerer::~ScriptedAnswerer()
{
    // Nested instances must end in reverse order of construction: were the outer one destroyed
    // first, the inner one would later put back a pointer to a destroyed object.
    ModalSeam::setAnswerer(m_previous);
}

void ScriptedAnswerer::push(const ModalAnswer &answer)
{
    m_script.append([answer](const ModalQuestion &) { return answer; });
}

void ScriptedAnswerer::pushCode(int code)
{
    ModalAnswer a;
    a.code = code;
    push(a);
}

void ScriptedAnswerer::pushFiles(const QStringList &files)
{
    ModalAnswer a;
    a.files = files;
    a.code = files.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
    push(a);
}

void ScriptedAnswerer::pushColor(const QColor &color)
{
    ModalAnswer a;
    a.color = color;
    push(a);
}

void ScriptedAnswerer::push(Handler handler)
{
    m_script.append(std::move(handler));
}

ModalAnswer ScriptedAnswerer::answer(const ModalQuestion &question)
{
    m_asked.append(question);
    if (m_script.isEmpty()) {
        ++m_unanswered;
        ModalAnswer a;
        // An unscripted message gets its own default button; every other kind is rejected.
        a.code = question.kind == ModalQuestion::Message ? question.defaultButton
                                                          : int(QDialog::Rejected);
        return a;
    }
    // The handler leaves the queue before it runs, so a question asked from inside it takes the
    // next answer.
    return m_script.takeFirst()(question);
}
