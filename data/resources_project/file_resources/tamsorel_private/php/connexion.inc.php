<?php
// Private settings shared by the site's server scripts. The build writes a
// new identifier in place of the marker each time it copies this file.
if (!defined('PV_SITE_IDENTIFIER')) {
    define('PV_SITE_IDENTIFIER', '$TAMSOREL-SPECIAL_IDENTIFIER');
}
?>
