<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>inspect_geometryClass</name>
    <message>
        <source>inspect_geometryClass</source>
        <translation>Position and size</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>W:</source>
        <translation>W:</translation>
    </message>
    <message>
        <source>H:</source>
        <translation>H:</translation>
    </message>
    <message>
        <source>Keep proportion</source>
        <translation>Keep proportion</translation>
    </message>
    <message>
        <source>Set original size</source>
        <translation>Set original size</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
</context>
<context>
    <name>inspect_backgroundClass</name>
    <message>
        <source>inspect_backgroundClass</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Couleur(s)</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>Corner</source>
        <translation>Corner</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Has shadow</source>
        <translation>Shadow</translation>
    </message>
</context>
<context>
    <name>inspect_hyperlinkClass</name>
    <message>
        <source>Form</source>
        <translation>Hyperlink</translation>
    </message>
</context>
<context>
    <name>tmsrl_link_widgetClass</name>
    <message>
        <source>Choose a link type
(by default no link is applyied)</source>
        <translation>Choose a link type
(by default there is no link)</translation>
    </message>
    <message>
        <source>Type below an email adress</source>
        <translation>Type an e-mail address below</translation>
    </message>
    <message>
        <source>Type below an internet url</source>
        <translation>Type a web address below</translation>
    </message>
    <message>
        <source>You can create a link in order to open market card</source>
        <translation>The link opens the shop cart</translation>
    </message>
    <message>
        <source>Character '%' in button text will be turn into number of articles in card</source>
        <translation>A '%' in the button's text shows the number of articles in the cart</translation>
    </message>
    <message>
        <source>Link destination</source>
        <translation>Link destination</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Link:</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>Switch to language</source>
        <translation>Switch to language</translation>
    </message>
</context>
<context>
    <name>TmsrlLinkWidget</name>
    <message>
        <source>email link</source>
        <translation>E-mail link</translation>
    </message>
    <message>
        <source>Link to market card</source>
        <translation>Link to the shop cart</translation>
    </message>
    <message>
        <source>None link</source>
        <translation>No page chosen</translation>
    </message>
    <message>
        <source>current window</source>
        <translation>Current window</translation>
    </message>
</context>
<context>
    <name>PickerImageWidget</name>
    <message>
        <source>clic here to remove img</source>
        <translation>Click here to remove the image</translation>
    </message>
    <message>
        <source>clic here to select an image</source>
        <translation>Click here to choose an image</translation>
    </message>
</context>
<context>
    <name>color_frameClass</name>
    <message>
        <source>make_transparency</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>tooltip_grab_color</source>
        <translation>Pick a colour on the screen</translation>
    </message>
    <message>
        <source>tooltip_make_transparency</source>
        <translation>Make the colour transparent</translation>
    </message>
    <message>
        <source>Dynamic colors</source>
        <translation>Dynamic colours</translation>
    </message>
</context>
<context>
    <name>WebThemeEditor</name>
    <message>
        <source>Choose Harmony...</source>
        <translation>Choose a harmony...</translation>
    </message>
    <message>
        <source>Close buttons colors</source>
        <translation>Close button colours</translation>
    </message>
    <message>
        <source>You can generate une color harmony by choosing a rule and a reference color.</source>
        <translation>You can make a colour harmony by choosing a rule and a reference colour.</translation>
    </message>
    <message>
        <source>Add harmony</source>
        <translation>Add harmony</translation>
    </message>
    <message>
        <source>Remove harmony</source>
        <translation>Remove harmony</translation>
    </message>
    <message>
        <source>Theme Editor</source>
        <translation>Theme editor</translation>
    </message>
    <message>
        <source>Global User Interface Settings</source>
        <translation>Global interface settings</translation>
    </message>
    <message>
        <source>Harmony</source>
        <translation>Harmony</translation>
    </message>
    <message>
        <source>You can edit the colors used for the user interface.
Use the 'reset' button to restore default colors.</source>
        <translation>You can edit the colours used for the user interface.
Use the "Reset" button to restore the default colours.</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Buttons colors</source>
        <translation>Button colours</translation>
    </message>
    <message>
        <source>Tooltip</source>
        <translation>Tooltip</translation>
    </message>
    <message>
        <source>Reset default settings</source>
        <translation>Reset default settings</translation>
    </message>
    <message>
        <source>Settings preview</source>
        <translation>Settings preview</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Harmony settings</source>
        <translation>Harmony settings</translation>
    </message>
    <message>
        <source>Black settings</source>
        <translation>Black settings</translation>
    </message>
    <message>
        <source>Harmony favorites</source>
        <translation>Harmony favorites</translation>
    </message>
    <message>
        <source>You can save your favorite harmonies</source>
        <translation>You can save your favorite harmonies</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>No rule</source>
        <translation>No rule</translation>
    </message>
    <message>
        <source>Analogous</source>
        <translation>Analogous</translation>
    </message>
    <message>
        <source>Monochromatic</source>
        <translation>Monochromatic</translation>
    </message>
    <message>
        <source>Triad</source>
        <translation>Triad</translation>
    </message>
    <message>
        <source>Complementary</source>
        <translation>Complementary</translation>
    </message>
    <message>
        <source>Compound</source>
        <translation>Compound</translation>
    </message>
    <message>
        <source>Shades</source>
        <translation>Shades</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Gloss color</source>
        <translation>Gloss colour</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
</context>
<context>
    <name>ColorCtrlFrame</name>
    <message>
        <source>Press a key to select a Color</source>
        <translation>Press a key to select a colour</translation>
    </message>
</context>
<context>
    <name>DetailledView</name>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>PavolineHtmlMime</name>
    <message>
        <source>The copied text is not pasted: its elements are nested deeper than %1 levels.</source>
        <translation>The copied text is not pasted: its elements are nested deeper than %1 levels. Copy a smaller part of it, then paste again.</translation>
    </message>
</context>
<context>
    <name>PickerGradientWidget</name>
    <message>
        <source>Has gradient</source>
        <translation>Has gradient</translation>
    </message>
</context>
<context>
    <name>ProjectGeneration</name>
    <message>
        <source>%1: the HTML code nests its elements deeper than %2 levels (line %3); it is left out of the page</source>
        <translation>%1: the HTML code nests its elements deeper than %2 levels (line %3); it is left out of the page</translation>
    </message>
</context>
<context>
    <name>RoundTextSearch</name>
    <message>
        <source>Search...</source>
        <translation>Search...</translation>
    </message>
</context>
<context>
    <name>TransparencySlider</name>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
</context>
<context>
    <name>LanguageStartDialog</name>
    <message>
        <source>New language</source>
        <translation>New language</translation>
    </message>
    <message>
        <source>Start the texts in %1 (menus, buttons, form labels, page titles) as a copy of:</source>
        <translation>Start the texts in %1 (menus, buttons, form labels, page titles) as a copy of:</translation>
    </message>
    <message>
        <source>Nothing: I will type every text</source>
        <translation>Nothing: I will type every text</translation>
    </message>
    <message>
        <source>Texts not translated are published in the site's main language until you type them; the build log lists them.</source>
        <translation>Texts not translated are published in the site's main language until you type them; the build log lists them.</translation>
    </message>
</context>
<context>
    <name>LangageChooserDlg</name>
    <message>
        <source>Choose a language</source>
        <translation>Choose a language</translation>
    </message>
</context>
<context>
    <name>theme_color_dialogClass</name>
    <message>
        <source>Put classic color</source>
        <translation>Back to a fixed colour</translation>
    </message>
    <message>
        <source>Choose a dynamic color from global web palette. You can change global palette by clicking on menu Site web-&gt;Theme editor</source>
        <translation>Choose a dynamic colour from the site's palette. You can change the palette in Web site &gt; Theme editor.</translation>
    </message>
</context>
</TS>
