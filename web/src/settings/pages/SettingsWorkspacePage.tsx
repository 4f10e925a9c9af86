import { useTranslation } from "../../kit/hooks/useTranslation";
import { SettingsSection } from "../SettingsSection";

export default function SettingsWorkspacePage() {
  const { t } = useTranslation();
  return <SettingsSection title={t("workspace_text", "Espaço de trabalho")} />;
}
