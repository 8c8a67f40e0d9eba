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
        <source>inspect_form_generalClass</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>is mandatory</source>
        <translation>Required</translation>
    </message>
    <message>
        <source>Form zones</source>
        <translation>Form fields</translation>
    </message>
    <message>
        <source>Element Type</source>
        <translation>Field type</translation>
    </message>
    <message>
        <source>List values (separated by commas)</source>
        <translation>List values (separated by commas)</translation>
    </message>
    <message>
        <source>Default value</source>
        <translation>Default value</translation>
    </message>
    <message>
        <source>Default selected item</source>
        <translation>Default selected item</translation>
    </message>
    <message>
        <source>Element Height</source>
        <translation>Field height</translation>
    </message>
    <message>
        <source>Max chars</source>
        <translation>Maximum characters</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Mail title</source>
        <translation>E-mail subject</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>E-mail address</translation>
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
<context>
    <name>inspect_form_but_designClass</name>
    <message>
        <source>inspect_form_but_designClass</source>
        <translation>Form button style</translation>
    </message>
    <message>
        <source>Form buttons</source>
        <translation>Form buttons</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Over</source>
        <translation>Mouse over</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>Lighting</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Buttons Text style</source>
        <translation>Button text style</translation>
    </message>
    <message>
        <source>3D effect</source>
        <translation>3D effect</translation>
    </message>
    <message>
        <source>Has shadow</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>Display reset button</source>
        <translation>Show a reset button</translation>
    </message>
</context>
<context>
    <name>inspect_form_text_designClass</name>
    <message>
        <source>inspect_form_text_designClass</source>
        <translation>Form field style</translation>
    </message>
    <message>
        <source>Form fields</source>
        <translation>Form fields</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>Text label style</source>
        <translation>Text label style</translation>
    </message>
    <message>
        <source>Text edit style</source>
        <translation>Text edit style</translation>
    </message>
    <message>
        <source>Active text vectorization</source>
        <translation>Draw the text as vectors</translation>
    </message>
</context>
</TS>
