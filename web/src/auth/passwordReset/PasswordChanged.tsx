// The reset's last view: the password is changed, with the way to the sign-in page.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link } from "react-router";
import { Button } from "../../kit/ui/button";

export function PasswordChanged() {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-4" role="status">
      <p className="text-sm font-medium tracking-wide text-primary uppercase">{t("password_changed_eyebrow", "Tudo certo")}</p>
      <h1 className="font-display text-3xl font-semibold">{t("password_changed_title", "Senha redefinida")}</h1>
      <Button asChild size="lg">
        <Link to="/login">{t("back_to_login", "Voltar para o Login")}</Link>
      </Button>
    </div>
  );
}
