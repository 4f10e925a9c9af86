// The question shown when completing a card is refused for its open subtasks and checklist
// items: a short preview of each list, a way to see all of them in the task details, and
// finishing every open item at once.

import { useQueryClient } from "@tanstack/react-query";
import { useContext, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Spinner } from "../../kit/ui/spinner";
import { toast } from "../../kit/toast";
import { refreshChecklist, refreshSubtasks } from "../cardCache";
import { finishAllPending } from "../cardApi";
import { TaskDetailsContext } from "../TaskDetailsProvider";
import type { PendingItem, PendingItems, PendingPage } from "./pendingItems";

const PREVIEW_SIZE = 3;
const INDENT_PX = 20;

export interface PendingItemsDialogProps {
  items: PendingItems | null;
  onClose: () => void;
  cardId: number;
  cardUuid?: string | null;
  /** Every open item is finished: complete the card. */
  onConcluded: () => void;
}

function PendingRow({ item }: { item: PendingItem }) {
  const names = item.responsibles.map((person) => person.name).join(", ");
  return (
    <li data-slot="pending-item" className="flex items-center gap-2 py-1 text-sm" style={{ paddingLeft: item.depth * INDENT_PX }}>
      <span className="min-w-0 flex-1 truncate">{item.title}</span>
      {item.priority && <span className="text-xs text-muted-foreground">{item.priority}</span>}
      {names && <span className="max-w-[40%] truncate text-xs text-muted-foreground">{names}</span>}
    </li>
  );
}

function PendingSection({ title, page, onSeeAll }: { title: string; page: PendingPage; onSeeAll?: () => void }) {
  const { t } = useTranslation();
  return (
    <section aria-label={title} className="flex flex-col gap-1">
      <h3 className="text-sm font-medium">{`${title} (${page.total})`}</h3>
      <ul>
        {page.data.slice(0, PREVIEW_SIZE).map((item) => (
          <PendingRow key={item.id} item={item} />
        ))}
      </ul>
      {page.total > PREVIEW_SIZE && onSeeAll && (
        <Button variant="link" size="xs" className="self-start px-0" onClick={onSeeAll}>
          {t("see_all", "Ver todos")}
        </Button>
      )}
    </section>
  );
}

const listed = (page: PendingPage) => page.total > 0 || page.data.length > 0;

export function PendingItemsDialog({ items, onClose, cardId, cardUuid, onConcluded }: PendingItemsDialogProps) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const details = useContext(TaskDetailsContext);
  const [concluding, setConcluding] = useState(false);

  const seeAll = (tab: "subtasks" | "checklists") =>
    details && cardUuid
      ? () => {
          details.openTask(cardUuid, undefined, undefined, undefined, { tab });
          onClose();
        }
      : undefined;

  const concludeAll = async () => {
    setConcluding(true);
    try {
      const answer = (await finishAllPending(cardId)) as { message?: unknown } | null;
      toast.success(typeof answer?.message === "string" && answer.message ? answer.message : t("all_pending_concluded", "Pendências concluídas"));
      onClose();
      await Promise.all([refreshChecklist(client, cardId), refreshSubtasks(client, cardId)]);
      onConcluded();
    } catch {
      toast.error(t("error_concluding_pending_items", "Erro ao concluir as pendências"));
    } finally {
      setConcluding(false);
    }
  };

  const someListed = !!items && (items.subtasks.data.length > 0 || items.checklists.data.length > 0);
  return (
    <Dialog open={items !== null} onOpenChange={(open) => !open && onClose()}>
      <DialogContent onClick={(event) => event.stopPropagation()}>
        <DialogHeader>
          <DialogTitle>{t("pending_items_title", "Existem pendências nesta tarefa")}</DialogTitle>
          <DialogDescription>
            {t("pending_items_description", "Conclua as subtarefas e os itens de checklist pendentes antes de finalizar esta tarefa.")}
          </DialogDescription>
        </DialogHeader>
        {items && listed(items.subtasks) && <PendingSection title={t("sub_tasks", "Subtarefas")} page={items.subtasks} onSeeAll={seeAll("subtasks")} />}
        {items && listed(items.checklists) && (
          <PendingSection title={t("checklists_text", "Checklists")} page={items.checklists} onSeeAll={seeAll("checklists")} />
        )}
        <DialogFooter>
          <Button variant="outline" onClick={onClose}>
            {t("close", "Fechar")}
          </Button>
          <Button disabled={!someListed || concluding} onClick={() => void concludeAll()}>
            {concluding && <Spinner aria-hidden />}
            {t("conclude_all_pending", "Concluir todas as pendentes")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
