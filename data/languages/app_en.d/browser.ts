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
</context>
<context>
    <name>inspect_form_generalClass</name>
    <message>
        <source>is mandatory</source>
        <translation>Required</translation>
    </message>
</context>
</TS>
