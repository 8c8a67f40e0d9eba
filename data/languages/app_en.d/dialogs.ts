<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UsersChoiceDlg</name>
    <message>
        <source>UsersChoiceDlg</source>
        <translation>Choose your web space</translation>
    </message>
</context>
<context>
    <name>UsersChoiceDlgClass</name>
    <message>
        <source>Tooltip:Create new connexion</source>
        <translation>Create a new web space</translation>
    </message>
</context>
<context>
    <name>NewUserDlgClass</name>
    <message>
        <source>title : New user creation</source>
        <translation>New web space</translation>
    </message>
</context>
<context>
    <name>ComboBoxLanguages</name>
    <message>
        <source>default_target_lang</source>
        <translation>Default language</translation>
    </message>
</context>
<context>
    <name>WebSiteChooserDlgClass</name>
    <message>
        <source>tab:projects</source>
        <translation>Models</translation>
    </message>
</context>
<context>
    <name>HttpAuthenticationDlgClass</name>
    <message>
        <source>Label authentication</source>
        <translation>The server asks for a user name and a password.</translation>
    </message>
    <message>
        <source>Http authentication</source>
        <translation>Authentication</translation>
    </message>
</context>
<context>
    <name>WebSitePropertiesDlg</name>
    <message>
        <source>WebSitePropertiesDlg</source>
        <translation>Web site properties</translation>
    </message>
</context>
<context>
    <name>WebSitePropertiesDlgClass</name>
    <message>
        <source>block_right_clic</source>
        <translation>Block the right mouse button on the pages</translation>
    </message>
    <message>
        <source>default lang description</source>
        <translation>Language of the messages of the generated site (forms, buttons, dates).</translation>
    </message>
    <message>
        <source>Page protection description</source>
        <translation>Password asked on the protected pages (letters first, then letters, digits, "-" and "_"). This protection is made in the visitor's browser: it is not secure.</translation>
    </message>
    <message>
        <source>Head code description</source>
        <translation>HTML code added to the head of every page.</translation>
    </message>
</context>
<context>
    <name>WebPagePropertiesDlgClass</name>
    <message>
        <source>WebPagePropertiesDlg</source>
        <translation>Page properties</translation>
    </message>
    <message>
        <source>Head code description</source>
        <translation>HTML code added to the head of this page.</translation>
    </message>
    <message>
        <source>Page name descriptio</source>
        <translation>Name of the page's file on the site (5 to 32 letters, digits, "-" or "_", starting with a letter). Leave it empty to keep the automatic name.</translation>
    </message>
    <message>
        <source>Under construction gb</source>
        <translation>Under construction</translation>
    </message>
</context>
<context>
    <name>WebPageStandardBgPropsWidgetClass</name>
    <message>
        <source>title_bg</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>workspace_title</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>label_width</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>label_height</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>checkbox_centered</source>
        <translation>Centered in the window</translation>
    </message>
    <message>
        <source>footer_page_title</source>
        <translation>Footer page</translation>
    </message>
    <message>
        <source>decription_footer</source>
        <translation>A master page shown at the bottom of this page.</translation>
    </message>
    <message>
        <source>choose_footer_page</source>
        <translation>Choose...</translation>
    </message>
    <message>
        <source>remove_footer_page</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>MultiLanguagesTransfertDlgClass</name>
    <message>
        <source>MultiLanguagesTransfertDlg</source>
        <translation>Copy the texts of another language</translation>
    </message>
    <message>
        <source>main_description</source>
        <translation>Choose the language whose texts are copied into the language you are editing.</translation>
    </message>
</context>
<context>
    <name>MultiLanguagesTransfertDlg</name>
    <message>
        <source>label_unlocalized_datas</source>
        <translation>Texts without language</translation>
    </message>
</context>
<context>
    <name>ReferenceViewerControl</name>
    <message>
        <source>caption_for_template %1</source>
        <translation>Master page %1 is in use</translation>
    </message>
    <message>
        <source>caption_for_page %1</source>
        <translation>Page %1 is in use</translation>
    </message>
</context>
<context>
    <name>AppPreferencesDialog</name>
    <message>
        <source>executable_browser_program</source>
        <translation>Programs</translation>
    </message>
</context>
</TS>
