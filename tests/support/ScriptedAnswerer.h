#pragma once

#include "core/modal/ModalSeam.h"

#include <QList>
#include <functional>

// Answers the program's modal questions in tests. Answers are taken in order;
// a question without a scripted answer is recorded and cancelled (never shown).
// Installs itself on construction and restores the real windows on destruction.
class ScriptedAnswerer : public ModalAnswerer
{
public:
    using Handler = std::function<ModalAnswer(const ModalQuestion &)>;

    ScriptedAnswerer();
    ~ScriptedAnswerer() override;

    void push(const ModalAnswer &answer);
    void pushCode(int code);
    void pushFiles(const QStringList &files);
    void pushColor(const QColor &color);
    void push(Handler handler);   // computes the answer (may fill a dialog first)

    ModalAnswer answer(const ModalQuestion &question) override;

    const QList<ModalQuestion> &asked() const { return m_asked; }
    int unanswered() const { return m_unanswered; }
    int pending() const { return int(m_script.size()); }

private:
    QList<Handler> m_script;
    QList<ModalQuestion> m_asked;
    int m_unanswered = 0;
    ModalAnswerer *m_previous = nullptr;
};
