#include "core/web/PhpMailFunction.h"

#include <QStringList>

QString phpMailFunctionText(const QString &customBody, bool latin)
{
    QStringList lines;
    lines << QStringLiteral("function is_pv_mail($sender, $to, $title, $content)")
          << QStringLiteral("{")
          // The private settings file defines both helpers before this
          // function: no control character reaches mail(), which throws on
          // a NUL, and what it throws is a failure like any other.
          << QStringLiteral("$sender=pv_clean_text($sender);")
          << QStringLiteral("$to=pv_clean_text($to);")
          << QStringLiteral("$title=pv_clean_text($title);")
          << QStringLiteral("$content=pv_clean_text($content,true);");
    if (!customBody.isEmpty()) {
        lines << customBody;
    } else {
        const QString contentType = latin ? QStringLiteral("Content-Type: text/plain;")
                                          : QStringLiteral("Content-Type: text/plain;charset=UTF-8");
        if (latin) {
            // utf8_decode is deprecated since PHP 8.2.
            lines << QStringLiteral("$content=function_exists('mb_convert_encoding')?"
                                    "mb_convert_encoding($content,'ISO-8859-1','UTF-8'):"
                                    "utf8_decode($content);");
        }
        lines << QStringLiteral("$headers='';")
              << QStringLiteral("$headers.='From:'.$sender.'") << QStringLiteral("';")
              << QStringLiteral("$headers.='Return-Path:'.$sender.'") << QStringLiteral("';")
              << QStringLiteral("$headers.='") + contentType << QStringLiteral("';")
              // mail() runs its fifth argument through a shell: only a plain
              // address goes there.
              << QStringLiteral("if (filter_var($sender,FILTER_VALIDATE_EMAIL) && "
                                "preg_match('/^[A-Za-z0-9._+-]+@[A-Za-z0-9.-]+$/',$sender))")
              << QStringLiteral("{")
              << QStringLiteral("$supplementaire='-f'.escapeshellarg($sender);")
              << QStringLiteral("if (pv_send_mail($to,$title,$content,$headers,$supplementaire)) return true;")
              << QStringLiteral("}")
              << QStringLiteral("if (pv_send_mail($to,$title,$content,$headers)) return true;")
              << QStringLiteral("$headers='';")
              << QStringLiteral("$headers.='") + contentType << QStringLiteral("';")
              << QStringLiteral("if (pv_send_mail($to,$title,$content,$headers)) return true;");
    }
    lines << QStringLiteral("return false;") << QStringLiteral("}");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
