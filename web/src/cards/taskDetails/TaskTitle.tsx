// The title of the shown card: a heading that a user who may edit clicks to change.
// Leaving the box saves a changed title through the card update; an emptied title comes
// back, and a refused save puts the old one back. Keyed by the card, so another card
// starts with no buffer and not editing.

import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useAuth } from "../../core/session/AuthProvider";
import { forbiddenToast } from "../../kit/forbiddenToast";
import { toast } from "../../kit/toast";
import { Skeleton } from "../../kit/ui/skeleton";
import type { Card } from "../cardRecords";
import { useUpdateCardMutation } from "../properties/useUpdateCardMutation";

interface TaskTitleProps {
  card: Card | null;
  loading: boolean;
  canEdit: boolean;
}

/** What leaving the box does with the typed title: nothing, or the name to save. */
export function titleToSave(typed: string, current: string): string | null {
  const next = typed.trim();
  if (!next || next === current.trim()) return null;
  return next;
}

export function TaskTitle({ card, loading, canEdit }: TaskTitleProps) {
  const { t } = useTranslation();
  const { user } = useAuth();
  const [editing, setEditing] = useState(false);
  const [typed, setTyped] = useState("");
  const [shown, setShown] = useState<string | null>(null);
  const box = useRef<HTMLTextAreaElement>(null);
  const update = useUpdateCardMutation(card?.id ?? Number.NaN, {}, card?.uuid);

  useEffect(() => {
    const element = box.current;
    if (!editing || !element) return;
    element.focus();
    element.style.height = "auto";
    element.style.height = `${Math.min(element.scrollHeight, window.innerHeight * 0.4)}px`;
  }, [editing, typed]);

  if (loading && !card) return <Skeleton data-slot="task-title-skeleton" className="h-8 w-2/3" />;
  if (!card) return <p className="text-sm text-muted-foreground">{t("card_not_loaded_offline", "Este card ainda não carregou nesta rede. Fique online um instante para abri-lo.")}</p>;

  const title = shown ?? card.title ?? "";

  const finish = () => {
    setEditing(false);
    const name = titleToSave(typed, card.title ?? "");
    if (name === null) return;
    setShown(name);
    update.mutate(
      { title: name, userId: user?.id },
      {
        onError: (error) => {
          setShown(null);
          if (!forbiddenToast(error)) toast.error(t("error_updating_task", "Erro ao atualizar tarefa"));
        },
        onSuccess: () => setShown(null),
      },
    );
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      event.currentTarget.blur();
    }
  };

  if (editing) {
    return (
      <textarea
        ref={box}
        aria-label={t("rename_card", "Nome")}
        value={typed}
        rows={1}
        onChange={(event) => setTyped(event.target.value)}
        onBlur={finish}
        onKeyDown={onKeyDown}
        className="w-full resize-none overflow-y-auto bg-transparent font-display text-2xl font-semibold outline-none"
      />
    );
  }
  return (
    <h2
      data-slot="task-title"
      className="line-clamp-2 font-display text-2xl font-semibold"
      onClick={() => {
        if (!canEdit) return;
        setTyped(title);
        setEditing(true);
      }}
    >
      {title}
    </h2>
  );
}
