<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TmsrlModuleText</name>
    <message>
        <source>Component Name</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>TmsrlModuleDynMenu</name>
    <message>
        <source>Component Name</source>
        <translation>Menu</translation>
    </message>
</context>
<context>
    <name>TmsrlModuleForm</name>
    <message>
        <source>Component Name</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Sample list val %1</source>
        <translation>Sample value %1</translation>
    </message>
    <message>
        <source>Sample field %1</source>
        <translation>Sample field %1</translation>
    </message>
    <message>
        <source>Sample mail title</source>
        <translation>Sample mail title</translation>
    </message>
    <message>
        <source>Form properties</source>
        <translation>Form properties</translation>
    </message>
</context>
<context>
    <name>inspect_form_generalClass</name>
    <message>
        <source>is mandatory</source>
        <translation>Required</translation>
    </message>
</context>
<context>
    <name>InspectorForm_general</name>
    <message>
        <source>Type edit text</source>
        <translation>Text field</translation>
    </message>
    <message>
        <source>Type label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Type list</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Type text area</source>
        <translation>Text area</translation>
    </message>
    <message>
        <source>Field n° %1</source>
        <translation>Field n° %1</translation>
    </message>
</context>
</TS>
