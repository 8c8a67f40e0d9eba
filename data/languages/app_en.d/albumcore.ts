<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UIFlashVariablesEditor</name>
    <message>
        <source>Add a new variable</source>
        <translation>Add a new variable</translation>
    </message>
    <message>
        <source>Remove the current variable</source>
        <translation>Remove the current variable</translation>
    </message>
    <message>
        <source>Edit variables...</source>
        <translation>Edit variables...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
</context>
</TS>
