<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TmsrlModuleButton</name>
    <message>
        <source>Component Name</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>Button properties</source>
        <translation>Button properties</translation>
    </message>
</context>
<context>
    <name>TmsrlModuleColorZone</name>
    <message>
        <source>Component Name</source>
        <translation>Colour zone</translation>
    </message>
    <message>
        <source>Color zone properties</source>
        <translation>Colour zone properties</translation>
    </message>
</context>
<context>
    <name>InspectorButton_general</name>
    <message>
        <source>Button</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>label_type_shape_round</source>
        <translation>Rounded</translation>
    </message>
    <message>
        <source>label_type_shape_rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>label_type_shape_circle</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>label_type_shape_rounded_rect</source>
        <translation>Rounded rectangle</translation>
    </message>
</context>
<context>
    <name>InspectorButton_text</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>inspect_button_generalClass</name>
    <message>
        <source>Button apparence</source>
        <translation>Button appearance</translation>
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
        <source>Corner</source>
        <translation>Corner</translation>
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
        <source>Active</source>
        <translation>Active</translation>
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
        <source>Pictogramm</source>
        <translation>Pictogram</translation>
    </message>
    <message>
        <source>Text properties</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Underlined</source>
        <translation>Underlined</translation>
    </message>
    <message>
        <source>Overed effect enabled</source>
        <translation>Mouse-over effect</translation>
    </message>
    <message>
        <source>Active effect enabled</source>
        <translation>Active effect (on its own page)</translation>
    </message>
</context>
<context>
    <name>inspect_button_textClass</name>
    <message>
        <source>Font &amp; layout</source>
        <translation>Font and layout</translation>
    </message>
    <message>
        <source>Inner margin</source>
        <translation>Inner margin</translation>
    </message>
    <message>
        <source>Button text</source>
        <translation>Button text</translation>
    </message>
    <message>
        <source>Button label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Tooltip</source>
        <translation>Tooltip</translation>
    </message>
    <message>
        <source>Active text vectorization</source>
        <translation>Draw the text as vectors</translation>
    </message>
</context>
<context>
    <name>TmsrlModuleSearchEngine</name>
    <message>
        <source>Component Name</source>
        <translation>Search box</translation>
    </message>
    <message>
        <source>SearchEngine properties</source>
        <translation>Search box properties</translation>
    </message>
</context>
</TS>
