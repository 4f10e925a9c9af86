// The page of every unknown address: "404" with a way back to the current enterprise's home.

import { useEffect } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { Link } from "react-router";
import { useOptionalEnterpriseContext } from "./enterprise/enterpriseContext";
import { Button } from "../kit/ui/button";
import { checkForServiceWorkerUpdate } from "./serviceWorker";

export function NotFoundPage() {
  const { t } = useTranslation();
  const enterprise = useOptionalEnterpriseContext()?.enterprise ?? null;
  const home = enterprise ? `/c/${enterprise.uuid}` : "/";

  // An unknown address may come from a newer build: let the service worker look for it.
  useEffect(checkForServiceWorkerUpdate, []);

  return (
    <main data-page="not-found" className="flex min-h-full flex-1 flex-col items-center justify-center gap-4 p-6 text-center">
      <p className="text-6xl font-bold text-primary">404</p>
      <h1 className="text-2xl font-semibold text-foreground">{t("page_not_found", "Página não encontrada")}</h1>
      <p className="max-w-md text-muted-foreground">
        {t("page_not_found_text", "Desculpe, não conseguimos encontrar a página que você está procurando.")}
      </p>
      <Button asChild>
        <Link to={home}>{t("go_back_home", "Voltar para home")}</Link>
      </Button>
    </main>
  );
}
