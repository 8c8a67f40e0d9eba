<?php
// Private settings shared by the site's server scripts. The publisher fills
// the database placeholders when it sends this file; the build writes a new
// identifier in place of its marker each time it copies the file.
$reserved_sql_host='$TAMSOREL-SQL-HOST';
$reserved_sql_database='$TAMSOREL-SQL-DATABASE';
$reserved_sql_login='$TAMSOREL-SQL-LOGIN';
$reserved_sql_password='$TAMSOREL-SQL-PWD';
$reserved_sql_can_create_database='$TAMSOREL-SQL-CAN_CREATE_DATABASE';
$reserved_sql_special_identifier="$TAMSOREL-SPECIAL_IDENTIFIER";
if (!defined('PV_SITE_IDENTIFIER')) {
    define('PV_SITE_IDENTIFIER', $reserved_sql_special_identifier);
}
$PV-PHP-MAIL-FUNCTION
?>
