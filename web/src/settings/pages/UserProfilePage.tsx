import { useTranslation } from "../../kit/hooks/useTranslation";
import { useSearchParams } from "react-router";
import { languageLabel, SUPPORTED_LANGUAGES, supportedLanguageOf } from "../../core/i18n/languages";
import { setUserLanguage } from "../../core/i18n/userLanguage";
import { Avatar } from "../../kit/avatar/Avatar";
import { PageShell } from "../../kit/page/PageShell";
import { PageTabs } from "../../kit/tabs/PageTabs";
import { Label } from "../../kit/ui/label";
import { RadioGroup, RadioGroupItem } from "../../kit/ui/radio-group";
import { useAuth } from "../../core/session/AuthProvider";
import { useTheme } from "../../core/theme/ThemeProvider";
import { saveUserTheme } from "../../core/theme/themeQuery";
import { isTheme, THEMES, type Theme } from "../../core/theme/themes";
import { SettingsSection } from "../SettingsSection";
import { NotificationSettingsTab } from "./NotificationSettingsTab";

/** The tabs by their address value (`?tab=`); an unknown or missing one is the first. */
const TABS = [
  { key: "perfil", labelKey: "profile_tab_information", label: "Informações" },
  { key: "aparencia", labelKey: "profile_tab_appearance", label: "Aparência" },
  { key: "idioma", labelKey: "profile_tab_language", label: "Idioma" },
  { key: "seguranca", labelKey: "profile_tab_security", label: "Segurança" },
  { key: "notifications", labelKey: "profile_tab_notifications", label: "Notificações" },
] as const;

type TabKey = (typeof TABS)[number]["key"];

function tabOf(value: string | null): TabKey {
  return TABS.find((tab) => tab.key === value)?.key ?? TABS[0].key;
}

function InformationTab() {
  const { t } = useTranslation();
  const { user } = useAuth();
  if (!user) return null;
  return (
    <SettingsSection title={t("profile_tab_information", "Informações")}>
      <div className="flex items-center gap-4">
        <Avatar person={user} size="xl" showTooltip={false} mergeMember={false} />
        <dl className="grid grid-cols-[auto_1fr] gap-x-4 gap-y-1 text-sm">
          <dt className="text-muted-foreground">{t("full_name", "Nome completo")}</dt>
          <dd>{user.name}</dd>
          <dt className="text-muted-foreground">{t("email_label", "E-mail")}</dt>
          <dd>{user.email}</dd>
        </dl>
      </div>
    </SettingsSection>
  );
}

const THEME_TEXTS: Record<Theme, { key: string; label: string }> = {
  light: { key: "theme_option_light", label: "Claro" },
  dark: { key: "theme_option_dark", label: "Escuro" },
  system: { key: "theme_option_system", label: "Sistema" },
};

function AppearanceTab() {
  const { t } = useTranslation();
  const { theme, setTheme } = useTheme();
  const choose = (value: string) => {
    if (!isTheme(value)) return;
    setTheme(value);
    void saveUserTheme(value);
  };
  return (
    <SettingsSection title={t("appearance_section_title", "Aparência")} description={t("appearance_section_description", "Escolha como o Oxel aparece para você.")}>
      <RadioGroup aria-label={t("theme", "Tema")} value={theme ?? ""} onValueChange={choose}>
        {THEMES.map((option) => (
          <div key={option} className="flex items-center gap-2">
            <RadioGroupItem id={`theme-${option}`} value={option} />
            <Label htmlFor={`theme-${option}`}>{t(THEME_TEXTS[option].key, THEME_TEXTS[option].label)}</Label>
          </div>
        ))}
      </RadioGroup>
    </SettingsSection>
  );
}

function LanguageTab() {
  const { t, i18n } = useTranslation();
  const current = supportedLanguageOf(i18n.resolvedLanguage ?? i18n.language) ?? "";
  return (
    <SettingsSection title={t("language_text", "Idioma")} description={t("select_language_text", "Selecione o idioma")}>
      <RadioGroup aria-label={t("language_text", "Idioma")} value={current} onValueChange={(tag) => void setUserLanguage(tag)}>
        {SUPPORTED_LANGUAGES.map((tag) => (
          <div key={tag} className="flex items-center gap-2">
            <RadioGroupItem id={`language-${tag}`} value={tag} />
            <Label htmlFor={`language-${tag}`}>{languageLabel(tag).label}</Label>
          </div>
        ))}
      </RadioGroup>
    </SettingsSection>
  );
}

function SecurityTab() {
  const { t } = useTranslation();
  return (
    <SettingsSection
      title={t("profile_tab_security", "Segurança")}
      description={t("profile_security_tab_password_description", "Altere sua senha de acesso.")}
    />
  );
}

const TAB_CONTENT: Record<TabKey, () => React.JSX.Element | null> = {
  perfil: InformationTab,
  aparencia: AppearanceTab,
  idioma: LanguageTab,
  seguranca: SecurityTab,
  notifications: NotificationSettingsTab,
};

export default function UserProfilePage() {
  const { t } = useTranslation();
  const [search, setSearch] = useSearchParams();
  const tab = tabOf(search.get("tab"));
  const title = t("user_profile", "Perfil do usuário");
  const Content = TAB_CONTENT[tab];
  const select = (key: string) =>
    setSearch((current) => {
      const next = new URLSearchParams(current);
      next.set("tab", key);
      return next;
    });

  return (
    <PageShell title={title} documentTitle={title} hideSearch>
      <div className="px-4 md:px-6">
        <PageTabs
          variant="underline"
          label={title}
          activeKey={tab}
          onSelect={select}
          items={TABS.map((item) => ({ key: item.key, label: t(item.labelKey, item.label) }))}
        />
      </div>
      <Content />
    </PageShell>
  );
}
