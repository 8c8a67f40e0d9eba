#pragma once

#include "components/counter/CounterPluginDefinition.h"
#include "core/xml/XmlRecordList.h"

// Every counter definition of the definitions file: each child of
// "counter_plugin_properties", whatever its tag, in the file's order.
class CounterPluginProperties : public XmlMapping
{
public:
    CounterPluginProperties() = default;

    const QList<CounterPluginDefinition> &definitions() const { return m_definitions.records; }
    // The first definition whose host code is exactly hostCode.
    bool find(const QString &hostCode, CounterPluginDefinition *definition) const;

    void map(XmlMappingContext &ctx) override;

private:
    XmlRecordList<CounterPluginDefinition> m_definitions;
};
