// What the card's page shows in place of a card the service refused: not there (404) or
// not the user's to see (403), with the way back to the enterprise's home.

import { SearchX } from "lucide-react";
import { Link } from "react-router";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Button } from "../../kit/ui/button";
import { Empty, EmptyHeader, EmptyIcon, EmptyTitle } from "../../kit/ui/empty";
import type { TaskRefusal } from "../TaskDetailsProvider";

export function TaskRefusedNotice({ status, home }: { status: TaskRefusal["status"]; home: string }) {
  const { t } = useTranslation();
  return (
    <Empty data-slot="task-refused" role="status">
      <EmptyHeader>
        <EmptyIcon variant="icon">
          <SearchX aria-hidden />
        </EmptyIcon>
        <EmptyTitle>
          {status === 403 ? t("task_no_access", "Você não tem acesso a esta tarefa.") : t("task_not_found", "Tarefa não encontrada.")}
        </EmptyTitle>
      </EmptyHeader>
      <Button asChild>
        <Link to={home}>{t("go_back_home", "Voltar para home")}</Link>
      </Button>
    </Empty>
  );
}
