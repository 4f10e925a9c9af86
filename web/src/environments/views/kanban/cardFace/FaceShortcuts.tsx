// A face's shortcuts into the task's tabs, with their counts, and the recurrence mark; their
// tooltips mount once the face is live.

import { CheckSquare, FileText, MessageSquare, NotebookPen, Paperclip, Repeat, Rows3 } from "lucide-react";
import type { ReactElement, ReactNode } from "react";
import { useTranslation } from "../../../../kit/hooks/useTranslation";
import type { Card } from "../../../../cards/cardRecords";
import { useLiveControls } from "../../../../kit/hooks/liveOnIntent";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../../../kit/ui/tooltip";
import { hasRichContent } from "./faceRules";

interface Shortcut {
  key: string;
  tab: string;
  icon: ReactNode;
  label: string;
  count?: number;
}

const countOf = (value: unknown) => (typeof value === "number" && value > 0 ? value : 0);

export function shortcutsOf(card: Card, t: (key: string, fallback: string) => string): Shortcut[] {
  const counted = (key: string, tab: string, icon: ReactNode, value: unknown, one: string, many: string): Shortcut[] => {
    const count = countOf(value);
    return count > 0 ? [{ key, tab, icon, count, label: `${count} ${count > 1 ? many : one}` }] : [];
  };
  return [
    ...(hasRichContent(card.annotation) || hasRichContent(card.content) ? [{ key: "description", tab: "inputs", icon: <FileText />, label: t("description_text", "Descrição") }] : []),
    ...counted("checklists", "checklists", <CheckSquare />, card.checklist_subtasks_count, "Checklist", "Checklists"),
    ...counted("comments", "inputs", <MessageSquare />, card.comments_count, "Comentário", "Comentários"),
    ...counted("notes", "notes", <NotebookPen />, card.notes_count, t("note_user", "Nota"), t("notes_user", "Notas")),
    ...counted("subtasks", "subtasks", <Rows3 />, card.subtasks_count, t("sub_task", "Subtarefa"), t("sub_tasks", "Subtarefas")),
    ...counted("attachments", "attachments", <Paperclip />, card.attachments_count, t("attachment", "Anexo"), t("attachments", "Anexos")),
  ];
}

const stop = (event: { stopPropagation: () => void }) => event.stopPropagation();

function WithTooltip({ text, children }: { text: string; children: ReactElement }) {
  if (!useLiveControls()) return children;
  return (
    <Tooltip>
      <TooltipTrigger asChild>{children}</TooltipTrigger>
      <TooltipContent>{text}</TooltipContent>
    </Tooltip>
  );
}

export function FaceShortcuts({ card, onOpenTab }: { card: Card; onOpenTab: (tab: string) => void }) {
  const { t } = useTranslation();
  const recurrence = card.recurrent
    ? t("recurrent_card_configured", "Tarefa recorrente configurada")
    : card.recurrent_parent_id
      ? t("recurrent_card_created_by", "Criado por tarefa recorrente")
      : null;
  const shortcuts = shortcutsOf(card, t);
  if (shortcuts.length === 0 && !recurrence) return null;
  return (
    <div data-slot="face-shortcuts" className="ml-auto flex items-center gap-1 text-muted-foreground [&_svg]:size-3.5">
      {shortcuts.map((shortcut) => (
        <WithTooltip key={shortcut.key} text={shortcut.label}>
          <button
            type="button"
            aria-label={shortcut.label}
            onPointerDown={stop}
            onClick={(event) => {
              stop(event);
              onOpenTab(shortcut.tab);
            }}
            className="flex items-center gap-0.5 rounded px-0.5 text-[11px] hover:text-foreground"
          >
            {shortcut.icon}
            {shortcut.count}
          </button>
        </WithTooltip>
      ))}
      {recurrence && (
        <WithTooltip text={recurrence}>
          <span role="img" aria-label={recurrence}>
            <Repeat />
          </span>
        </WithTooltip>
      )}
    </div>
  );
}
