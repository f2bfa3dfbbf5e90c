#include "drill_script.h"

#include "app/form1.h"
#include "scripted_platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <cmath>

namespace {

std::optional<int> modeIndex(const QString& text)
{
    bool ok = false;
    const int index = text.toInt(&ok);
    if (!ok || index < 0 || index > 10)
        return std::nullopt;
    return index;
}

std::optional<DrillScript::Action> parseAction(const QString& text)
{
    using Kind = DrillScript::Action::Kind;
    if (text == u"start")
        return DrillScript::Action{Kind::Start, {}, 0};
    if (text == u"quit")
        return DrillScript::Action{Kind::Quit, {}, 0};
    if (text == u"close")
        return DrillScript::Action{Kind::Close, {}, 0};
    for (const auto& [name, kind] : {std::pair{u"answers=", Kind::Answers}, std::pair{u"mute=", Kind::Mute}}) {
        const QString setting = QString::fromUtf16(name);
        if (text == setting + u'0' || text == setting + u'1')
            return DrillScript::Action{kind, {}, text.back() == u'1'};
    }
    if (text.startsWith(u"pace="))
        return DrillScript::Action{Kind::Pace, text.mid(5), 0};
    if (text.startsWith(u"count="))
        return DrillScript::Action{Kind::Count, text.mid(6), 0};
    if (text.startsWith(u"mode=")) {
        if (const auto index = modeIndex(text.mid(5)))
            return DrillScript::Action{Kind::Mode, {}, *index};
    }
    return std::nullopt;
}

void appendJsonString(QByteArray& out, const QString& text)
{
    out += '"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
            else
                out += QString(c).toUtf8();
        }
    }
    out += '"';
}

void applySettings(const DrillScript& script, Form1& form)
{
    if (script.pace)
        form.Combo1->setEditText(*script.pace);
    if (script.count)
        form.Combo2->setEditText(*script.count);
    form.Check1->setChecked(script.answers);
    form.Check2->setChecked(script.mute);
}

void perform(const DrillScript::Action& action, Form1& form)
{
    using Kind = DrillScript::Action::Kind;
    switch (action.kind) {
    case Kind::Start: form.Command1->click(); break;
    case Kind::Quit: form.Command2->click(); break;
    case Kind::Close: form.close(); break;
    case Kind::Answers: form.Check1->setChecked(action.value != 0); break;
    case Kind::Mute: form.Check2->setChecked(action.value != 0); break;
    case Kind::Pace: form.Combo1->setEditText(action.text); break;
    case Kind::Count: form.Combo2->setEditText(action.text); break;
    case Kind::Mode: form.Option1[action.value]->setChecked(true); break;
    }
}

void queueActionsAt(int n, const DrillScript& script, Form1& form, ScriptedPlatform& platform)
{
    const auto [first, last] = script.actionsAtPause.equal_range(n);
    for (auto it = first; it != last; ++it)
        platform.queue([action = it->second, &form] { perform(action, form); });
}

} // namespace

std::optional<std::vector<float>> parseDraws(const QString& list, const QString& separators, QString& error)
{
    std::vector<float> draws;
    const QString trimmed = list.trimmed();
    if (trimmed.isEmpty())
        return draws;
    const QStringList items = trimmed.split(QRegularExpression(QStringLiteral("[%1]").arg(separators)));
    for (const QString& item : items) {
        bool ok = false;
        const float r = static_cast<float>(item.trimmed().toDouble(&ok));
        if (!ok || !(r >= 0.0f && r < 1.0f)) {
            error = QStringLiteral("draw \"%1\" is not a number r with 0 <= r < 1").arg(item.trimmed());
            return std::nullopt;
        }
        draws.push_back(r);
    }
    return draws;
}

std::optional<DrillScript> parseDrillScript(const QStringList& arguments, QString& error)
{
    DrillScript script;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(argument);
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (argument == u"--pace" || argument == u"--count") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            (argument == u"--pace" ? script.pace : script.count) = *text;
        } else if (argument == u"--answers") {
            script.answers = true;
        } else if (argument == u"--mute") {
            script.mute = true;
        } else if (argument == u"--draws" || argument == u"--draws-file") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            QString list = *text;
            if (argument == u"--draws-file") {
                QFile file(*text);
                if (!file.open(QIODevice::ReadOnly)) {
                    error = QStringLiteral("cannot read the draws file \"%1\"").arg(*text);
                    return std::nullopt;
                }
                list = QString::fromUtf8(file.readAll());
            }
            const auto draws = parseDraws(list, argument == u"--draws" ? QStringLiteral(",") : QStringLiteral(",\\r\\n"),
                                          error);
            if (!draws)
                return std::nullopt;
            script.draws = *draws;
        } else if (argument == u"--at") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            const qsizetype colon = text->indexOf(u':');
            bool ok = false;
            const int pause = colon > 0 ? text->left(colon).toInt(&ok) : 0;
            const auto action = ok && pause >= 1 ? parseAction(text->mid(colon + 1)) : std::nullopt;
            if (!action) {
                error = QStringLiteral("malformed action \"%1\" (K:ACTION, K from 1)").arg(*text);
                return std::nullopt;
            }
            script.actionsAtPause.emplace(pause, *action);
        } else if (argument.startsWith(u"--")) {
            error = QStringLiteral("unknown option %1").arg(argument);
            return std::nullopt;
        } else if (const auto mode = modeIndex(argument)) {
            script.modes.push_back(*mode);
        } else {
            error = QStringLiteral("mode \"%1\" is not an index from 0 to 10").arg(argument);
            return std::nullopt;
        }
    }
    return script;
}

QByteArray panelJson(const Form1& form)
{
    const std::pair<const char*, const PanelLabel*> labels[] = {
        {"Label9", form.Label9},       {"Label2(0)", form.Label2[0]}, {"Label2(1)", form.Label2[1]},
        {"Label2(2)", form.Label2[2]}, {"Label8", form.Label8},       {"Label3", form.Label3},
        {"Label4(0)", form.Label4[0]}, {"Label4(1)", form.Label4[1]}, {"Label4(2)", form.Label4[2]},
    };
    QByteArray out = "{";
    for (const auto& [name, label] : labels) {
        if (out.size() > 1)
            out += ',';
        out += '"';
        out += name;
        out += "\":{\"caption\":";
        appendJsonString(out, label->caption());
        out += ",\"left\":" + QByteArray::number(label->left());
        out += ",\"top\":" + QByteArray::number(label->top());
        out += ",\"visible\":";
        out += label->visibleSetting() ? "true" : "false";
        out += ",\"fontSize\":" + QByteArray::number(label->fontSize());
        out += '}';
    }
    out += '}';
    return out;
}

void runDrillScript(const DrillScript& script, Form1& form, ScriptedPlatform& platform, const DrillObserver& observer)
{
    applySettings(script, form);
    form.show();
    int pauses = 0;
    const auto connection = QObject::connect(&form, &Form1::pauseStarting, [&](int ms) {
        ++pauses;
        observer.pause(pauses, ms);
        queueActionsAt(pauses, script, form, platform);
    });
    observer.ready();
    for (const int mode : script.modes) {
        form.Option1[mode]->setChecked(true);
        form.Command1->click();
        observer.done();
    }
    QObject::disconnect(connection);
}
