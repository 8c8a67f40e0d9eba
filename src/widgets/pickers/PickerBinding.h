#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

// What a property picker keeps of its field binding, so that every picker
// binds the same way.
//
// PickerConnections holds the two connections a binding makes: the picker's
// own change handler and the notification of the receiver. Making them again
// first drops the previous ones, so a picker bound several times still handles
// and reports each user change once.
//
// PickerBinding adds the bound field. The receiver given at binding stands for
// the owner of the field (the dialog that binds a record owns the record):
// once it is destroyed the field counts as gone and is never written again.

// The receiver's side of a binding: called after each change of the field.
using PickerNotice = std::function<void()>;

class PickerConnections
{
public:
    PickerConnections() = default;
    PickerConnections(const PickerConnections &) = delete;
    PickerConnections &operator=(const PickerConnections &) = delete;

    // Drops both connections of the previous binding.
    void clear()
    {
        QObject::disconnect(m_watch);
        QObject::disconnect(m_notify);
    }

    // Connects the picker's own handler to the signal that carries user changes.
    template <typename Picker, typename Signal, typename Handler>
    void watch(Picker *picker, Signal signal, Handler handler)
    {
        QObject::disconnect(m_watch);
        m_watch = QObject::connect(picker, signal, picker, handler);
    }

    // Connects the picker's changed() to the notice, run in the receiver's
    // context (so never after the receiver is gone), when both are given.
    template <typename Picker>
    void notify(Picker *picker, QObject *receiver, PickerNotice notice)
    {
        QObject::disconnect(m_notify);
        if (receiver && notice)
            m_notify = QObject::connect(picker, &Picker::changed, receiver, std::move(notice));
    }

private:
    QMetaObject::Connection m_watch;
    QMetaObject::Connection m_notify;
};

template <typename T>
class PickerBinding : public PickerConnections
{
public:
    // Forgets the previous binding, its connections included, and keeps the
    // field; with an owner, the field is written only while the owner lives.
    void reset(T *field, QObject *owner)
    {
        clear();
        m_field = field;
        m_owner = owner;
        m_guarded = owner != nullptr;
    }

    // The bound field, or null when none is bound or its owner is gone.
    T *field() const { return m_guarded && !m_owner ? nullptr : m_field; }

    // Writes the value into the field when there is one; true when it wrote.
    bool write(const T &value) const
    {
        T *target = field();
        if (target)
            *target = value;
        return target != nullptr;
    }

private:
    T *m_field = nullptr;
    QPointer<QObject> m_owner;
    bool m_guarded = false;
};
