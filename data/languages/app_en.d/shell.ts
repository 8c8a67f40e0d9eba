<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MainWindowClass</name>
    <message>
        <source>menu_Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>menu_Save page</source>
        <translation>Save page</translation>
    </message>
    <message>
        <source>toolbar_Save page</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>tooltip_Save page</source>
        <translation>Save the current page</translation>
    </message>
    <message>
        <source>menu_Site properties</source>
        <translation>Site properties</translation>
    </message>
    <message>
        <source>toolbar_Site properties</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>tooltip_Site properties</source>
        <translation>Edit the properties of the web site</translation>
    </message>
    <message>
        <source>menu_Web space management</source>
        <translation>Web space management</translation>
    </message>
    <message>
        <source>menu_Blogs comment management</source>
        <translation>Blog comments</translation>
    </message>
    <message>
        <source>menu_Put web site as principal site</source>
        <translation>Make the web site the principal site</translation>
    </message>
    <message>
        <source>menu_Refresh all website</source>
        <translation>Refresh all the web site</translation>
    </message>
    <message>
        <source>menu_Page properties</source>
        <translation>Page properties</translation>
    </message>
    <message>
        <source>toolbar_Page props</source>
        <translation>Page properties</translation>
    </message>
    <message>
        <source>tooltip_Page properties</source>
        <translation>Edit the properties of the current page</translation>
    </message>
    <message>
        <source>menu_Activate magnetic grid</source>
        <translation>Activate the magnetic grid</translation>
    </message>
    <message>
        <source>menu_Activate magnetism between elements</source>
        <translation>Activate magnetism between elements</translation>
    </message>
    <message>
        <source>menu_Show normal</source>
        <translation>Normal window</translation>
    </message>
    <message>
        <source>menu_Show maximized</source>
        <translation>Maximized window</translation>
    </message>
    <message>
        <source>menu_Application update</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>menu_Visit portal</source>
        <translation>Visit the Pavoline web site</translation>
    </message>
    <message>
        <source>menu_Images explorer</source>
        <translation>Image library</translation>
    </message>
    <message>
        <source>toolbar_Images explorer</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>tooltip_Images explorer</source>
        <translation>Manage the images of the web site</translation>
    </message>
    <message>
        <source>menu_File explorer</source>
        <translation>File library</translation>
    </message>
    <message>
        <source>toolbar_File explorer</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>tooltip_File explorer</source>
        <translation>Manage the files of the web site</translation>
    </message>
    <message>
        <source>menu_Test website</source>
        <translation>Preview the web site</translation>
    </message>
    <message>
        <source>toolbar_Test website</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>tooltip_Test website</source>
        <translation>Preview the web site in your browser</translation>
    </message>
    <message>
        <source>menu_Publish Website</source>
        <translation>Publish the web site</translation>
    </message>
    <message>
        <source>toolbar_Publish Website</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>tooltip_Publish Website</source>
        <translation>Publish the web site on your web space</translation>
    </message>
    <message>
        <source>menu_Visit website</source>
        <translation>Visit the web site</translation>
    </message>
    <message>
        <source>toolbar_Visit website</source>
        <translation>Visit</translation>
    </message>
    <message>
        <source>menu_Documentation</source>
        <translation>Documentation</translation>
    </message>
    <message>
        <source>&amp;About tamsorel</source>
        <translation>&amp;About Pavoline</translation>
    </message>
    <message>
        <source>Traductor</source>
        <translation>Translation editor</translation>
    </message>
    <message>
        <source>add a component</source>
        <translation>Add a component</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>tooltip_visit_current_site %1</source>
        <translation>Visit your web site: %1</translation>
    </message>
    <message>
        <source>tooltip_choose_web_site</source>
        <translation>Choose the web site to edit</translation>
    </message>
    <message>
        <source>title_create_a_new_site</source>
        <translation>Create a new web site</translation>
    </message>
    <message>
        <source>msgbox_confirm_import_project</source>
        <translation>Do you really want to replace the current web site?</translation>
    </message>
    <message>
        <source>error_launch_navigator</source>
        <translation>The web browser could not be started.</translation>
    </message>
    <message>
        <source>novalid_selected_project</source>
        <translation>The selected folder does not hold a valid web site.</translation>
    </message>
    <message>
        <source>application already started</source>
        <translation>Pavoline is already running.</translation>
    </message>
    <message>
        <source>Save the connexion settings.</source>
        <translation>Save the connection settings.</translation>
    </message>
    <message>
        <source>The backup connexion settings are different than the current one, do you want to update it?</source>
        <translation>The connection settings of the backup differ from the current ones. Do you want to update them?</translation>
    </message>
    <message>
        <source>your site seem unavailable, check your connexion or publish</source>
        <translation>Your site seems unavailable: check your connection, or publish it.</translation>
    </message>
    <message>
        <source>your site seem unavailable,check your custom path %1, check your connexion or publish</source>
        <translation>Your site seems unavailable: check your custom path %1 and your connection, or publish it.</translation>
    </message>
    <message>
        <source>select a folder to get your site backup</source>
        <translation>Choose the folder of the web site to import</translation>
    </message>
</context>
<context>
    <name>WebPageSelectorControl</name>
    <message>
        <source>are_you_sure_you_want_to_change_home_page</source>
        <translation>Do you really want to change the home page of the web site?</translation>
    </message>
</context>
<context>
    <name>AppVersionManager</name>
    <message>
        <source>A new version is available (%1).
Click on "Details" for more informations.</source>
        <translation>A new version is available (%1).
Click on "Details" for more information.</translation>
    </message>
    <message>
        <source>You own the last version of tamsorel!</source>
        <translation>You have the latest version of Pavoline.</translation>
    </message>
</context>
<context>
    <name>UIUpdate</name>
    <message>
        <source>Tamsorel update</source>
        <translation>Pavoline update</translation>
    </message>
</context>
<context>
    <name>UITamsorelBackupManager</name>
    <message>
        <source>Backup succesfully done.</source>
        <translation>The backup was made.</translation>
    </message>
    <message>
        <source>Restore succesfully done.</source>
        <translation>The site was restored.</translation>
    </message>
</context>
</TS>
