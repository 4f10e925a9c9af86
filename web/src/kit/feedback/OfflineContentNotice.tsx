// The panel shown in place of content that needs a connection.

import { WifiOff } from "lucide-react";
import { useTranslation } from "../hooks/useTranslation";
import { cn } from "../cn";
import { Empty, EmptyDescription, EmptyHeader, EmptyIcon, EmptyTitle } from "../ui/empty";

export function OfflineContentNotice({ className }: { className?: string }) {
  const { t } = useTranslation();
  return (
    <Empty data-slot="offline-content-notice" role="status" className={cn("border", className)}>
      <EmptyHeader>
        <EmptyIcon variant="icon">
          <WifiOff aria-hidden />
        </EmptyIcon>
        <EmptyTitle>{t("offline_route_blocked_title", "Indisponível offline")}</EmptyTitle>
        <EmptyDescription>
          {t(
            "offline_content_blocked_description",
            "Esse conteúdo ainda precisa de conexão. O Kanban, a Lista, o Calendário e os Gráficos do ambiente continuam funcionando offline.",
          )}
        </EmptyDescription>
        <EmptyDescription className="text-xs">
          {t("offline_route_blocked_resumes_automatically", "Volta sozinho assim que a conexão for restabelecida.")}
        </EmptyDescription>
      </EmptyHeader>
    </Empty>
  );
}
