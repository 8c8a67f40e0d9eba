<?php
$pv_private_file='';
$pv_private_files=glob(__DIR__.'/tamsorel_private*/connexion.inc.php',GLOB_NOSORT);
foreach(is_array($pv_private_files)?$pv_private_files:array() as $f){if($pv_private_file===''||@filemtime($f)>@filemtime($pv_private_file))$pv_private_file=$f;}
if($pv_private_file!=='')include($pv_private_file);
function setError($str) 
{
$HTTP_SESSION_VARS['error_message']=strip_tags($str);
$_SESSION['error_message']=strip_tags($str);
}
function getError()
{
$k='error_message';
if (isset($HTTP_SESSION_VARS)&&array_key_exists($k,$HTTP_SESSION_VARS)) 
return $HTTP_SESSION_VARS[$k];
if (isset($_SESSION)&&array_key_exists($k,$_SESSION))
return $_SESSION[$k];
return '';
}
function postParameter($k,$max=-1)
{
$val='';
if (isset($HTTP_POST_VARS)&&array_key_exists($k,$HTTP_POST_VARS)) $val= $HTTP_POST_VARS[$k];
if (isset($_POST)&&array_key_exists($k,$_POST)) $val= $_POST[$k];
if (!is_string($val)) $val='';
if ($max>=0&&strlen($val)>$max) $val=preg_match('/^.{0,'.$max.'}/su',$val,$m)?$m[0]:substr($val,0,$max);
return $val;
}
function myErrorHandler($errno, $errstr, $errfile, $errline)
{
$error_message = '';
switch ($errno) 
{
case E_STRICT:break;
case E_USER_WARNING:
 break;
default:
  $error_message .= '['.$errno.']'.$errstr;
 break;
}
 setError($error_message);
}
setError('');
set_error_handler('myErrorHandler');
echo "BEGIN_QV_PHP="."1"."\n";
$text="";
$text.= "Contact us\n\n";
$text.= "Your 'name'\n".postParameter('field1',512)."\n\n";
$text.= "Topic\n".postParameter('field2',512)."\n\n";
$text.= postParameter('field3',512)."\n\n";
$sender="owner@example.com";
$destinataire="owner@example.com,;copy@example.org";
$title="Message from 'site'";
if (is_pv_mail($sender, $destinataire, $title,$text))
{
echo "mail_sended=1\n";
}
else
{
echo "error_string=".getError()."\n";
}
echo "END_QV_PHP";
?>
