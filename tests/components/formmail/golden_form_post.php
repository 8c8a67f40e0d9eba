<?php
ini_set('display_errors','0');
if(!isset($_SERVER['REQUEST_METHOD'])||$_SERVER['REQUEST_METHOD']!=='POST'){http_response_code(405);header('Allow: POST');echo "BEGIN_QV_PHP=1\nerror_string=the form is sent with POST\nEND_QV_PHP";exit;}
$pv_private_file='';
$pv_private_files=glob(__DIR__.'/tamsorel_private*/connexion.inc.php',GLOB_NOSORT);
foreach(is_array($pv_private_files)?$pv_private_files:array() as $f){if($pv_private_file===''||@filemtime($f)>@filemtime($pv_private_file))$pv_private_file=$f;}
if($pv_private_file!=='')include_once($pv_private_file);
echo "BEGIN_QV_PHP="."1"."\n";
set_exception_handler(function($e){echo "error_string=the mail was not sent\nEND_QV_PHP";});
if(!function_exists('pv_clean_text')||!function_exists('pv_script_values')||!function_exists('is_pv_mail')){echo "error_string=the site's private settings are missing\nEND_QV_PHP";exit;}
function postParameter($k,$max=-1,$lines=false)
{
$val=isset($_POST[$k])?pv_clean_text($_POST[$k],$lines):'';
if ($max>=0&&strlen($val)>$max) $val=preg_match('/^.{0,'.$max.'}/su',$val,$m)?$m[0]:'';
return $val;
}
$text="";
$pv_refused='';
foreach(array(1=>false,2=>false,3=>false) as $i=>$must){
if(!isset($_POST['field'.$i])){$pv_refused='the form was not sent';break;}
if($must&&trim(postParameter('field'.$i))===''){$pv_refused='a mandatory field is empty';}
}
if($pv_refused===''&&(!function_exists('pv_allow')||!pv_allow('form',pv_client_key(),5,600)))$pv_refused='too many messages were sent from your address; please try again later';
if($pv_refused!==''){echo "error_string=".$pv_refused."\nEND_QV_PHP";exit;}
$text.= "Contact us\n\n";
$text.= "Your 'name'\n".postParameter('field1',512)."\n\n";
$text.= "Topic\n".postParameter('field2',512)."\n\n";
$text.= postParameter('field3',512,true)."\n\n";
$pv_values=pv_script_values(__FILE__);
$sender=isset($pv_values['sender'])?(string)$pv_values['sender']:'';
$destinataire=isset($pv_values['recipients'])?(string)$pv_values['recipients']:'';
$title="Message from 'site'";
$sent=false;
try{$sent=$destinataire!==''&&is_pv_mail($sender,$destinataire,$title,$text);}catch(Throwable $e){$sent=false;}
echo $sent?"mail_sended=1\n":"error_string=the mail was not sent\n";
echo "END_QV_PHP";
?>
