// The content of the share popover: the link with its copy button, and the chats and
// people it can be sent to. Each chosen target gets its own message (a person without a
// direct chat gets one first); targets that fail stay chosen and are named, and the
// caller hears of the send only once every target has the message.

import { Check, Copy, Hash, Search } from "lucide-react";
import { useMemo, useState } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useEnterpriseMembers } from "../core/enterprise/enterpriseQueries";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { useAuth } from "../core/session/AuthProvider";
import { useEnvironmentMembers } from "../environments/environmentSharing";
import { Avatar } from "../kit/avatar/Avatar";
import { cn } from "../kit/cn";
import { toast } from "../kit/toast";
import { Button } from "../kit/ui/button";
import { Checkbox } from "../kit/ui/checkbox";
import { Input, Textarea } from "../kit/ui/input";
import { openDirectChat, sendChatMessage } from "./chatApi";
import { useChatList } from "./chatQueries";
import { environmentChatOf, filterShareTargets, shareMessageText, shareTargets, type ShareTarget } from "./shareTargets";

export interface ShareToChatDialogProps {
  /** The link that is shown and sent. */
  taskUrl: string;
  environmentId?: number | string | null;
  /** A private environment offers only its own members, not the enterprise's. */
  isPrivate?: boolean;
  entityType?: "task" | "environment";
  /** The task being shared; the message itself carries only the link. */
  cardId?: number | string | null;
  onCopy: () => void;
  /** Shows the copy button's done state. */
  copied?: boolean;
  /** Called once every chosen target has the message. */
  onSent?: () => void;
}

/** Sends the text into the target's chat, opening the direct chat with a person first. */
async function sendToTarget(target: ShareTarget, text: string): Promise<void> {
  const chatId = target.kind === "chat" ? target.chat.id : (await openDirectChat(target.user.id)).id;
  await sendChatMessage(chatId, text);
}

function useShareTargets(environmentId: ShareToChatDialogProps["environmentId"], isPrivate: boolean): ShareTarget[] {
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id ?? undefined;
  const selfId = useAuth().user?.id;
  const chatList = useChatList().data;
  const members = useEnvironmentMembers(environmentId);
  const enterpriseMembers = useEnterpriseMembers(isPrivate ? undefined : enterpriseId).data;
  return useMemo(
    () =>
      shareTargets({
        environmentChat: environmentChatOf(chatList, environmentId),
        members,
        enterpriseMembers: isPrivate ? [] : (enterpriseMembers ?? []),
        isPrivate,
        selfId,
      }),
    [chatList, environmentId, members, enterpriseMembers, isPrivate, selfId],
  );
}

function successText(entityType: "task" | "environment", sent: readonly ShareTarget[]): [string, string] {
  if (entityType === "environment") return ["share_dialog.done", "Concluído"];
  if (sent.every((target) => target.kind === "chat")) return ["share_task_to_chat.success_environment", "Tarefa enviada para a conversa do ambiente!"];
  return ["share_task_to_chat.success", "Tarefa compartilhada!"];
}

export function ShareToChatDialog({
  taskUrl,
  environmentId,
  isPrivate = false,
  entityType = "task",
  onCopy,
  copied = false,
  onSent,
}: ShareToChatDialogProps) {
  const { t } = useTranslation();
  const targets = useShareTargets(environmentId, isPrivate);
  const [search, setSearch] = useState("");
  const [chosen, setChosen] = useState<ReadonlySet<string>>(new Set());
  const [noteOpen, setNoteOpen] = useState(false);
  const [note, setNote] = useState("");
  const [sending, setSending] = useState(false);
  const [failure, setFailure] = useState<{ names: string[]; all: boolean } | null>(null);

  const shown = filterShareTargets(targets, search);
  const chosenTargets = targets.filter((target) => chosen.has(target.key));

  const toggle = (key: string) =>
    setChosen((current) => {
      const next = new Set(current);
      if (next.has(key)) next.delete(key);
      else next.add(key);
      return next;
    });

  async function send() {
    const batch = chosenTargets;
    if (batch.length === 0) return;
    setSending(true);
    setFailure(null);
    const text = shareMessageText(note, taskUrl);
    const results = await Promise.allSettled(batch.map((target) => sendToTarget(target, text)));
    const failed = batch.filter((_, index) => results[index]?.status === "rejected");
    setSending(false);
    setChosen(new Set(failed.map((target) => target.key)));
    if (failed.length > 0) {
      setFailure({ names: failed.map((target) => target.name), all: failed.length === batch.length });
      return;
    }
    const [key, fallback] = successText(entityType, batch);
    toast.success(t(key, fallback));
    setNote("");
    onSent?.();
  }

  const failureText = failure
    ? `${failure.all ? t("share_task_to_chat.error", "Não foi possível compartilhar a tarefa.") : t("share_task_to_chat.partial_error", "A tarefa não foi enviada para algumas conversas.")} ${failure.names.join(", ")}`
    : null;

  return (
    <div data-share-to-chat className="flex w-full flex-col gap-3">
      <div className="flex items-center gap-2">
        <Input readOnly value={taskUrl} aria-label={t("share_dialog.copy_link", "Copiar link")} className="h-8 flex-1 text-xs" onFocus={(event) => event.currentTarget.select()} />
        <Button type="button" size="sm" variant="outline" onClick={onCopy}>
          {copied ? <Check aria-hidden /> : <Copy aria-hidden />}
          {copied ? t("share_dialog.link_copied", "Link copiado!") : t("share_dialog.copy_link", "Copiar link")}
        </Button>
      </div>

      <label className="relative block">
        <Search className="pointer-events-none absolute top-1/2 left-2.5 size-4 -translate-y-1/2 text-muted-foreground" aria-hidden />
        <Input
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          placeholder={t("share_task_to_chat.placeholder", "Buscar conversas...")}
          aria-label={t("share_task_to_chat.search", "Buscar")}
          className="h-8 pl-8"
        />
      </label>

      <ul className="flex max-h-64 flex-col gap-0.5 overflow-y-auto" aria-label={t("share_task_to_chat.search", "Buscar")}>
        {shown.length === 0 && <li className="px-2 py-3 text-center text-sm text-muted-foreground">{t("share_task_to_chat.empty", "Nenhuma conversa encontrada")}</li>}
        {shown.map((target) => (
          <li key={target.key}>
            <label className={cn("flex cursor-pointer items-center gap-2 rounded-md px-2 py-1.5 text-sm hover:bg-accent", chosen.has(target.key) && "bg-accent/60")}>
              <Checkbox checked={chosen.has(target.key)} onCheckedChange={() => toggle(target.key)} aria-label={target.name} />
              {target.kind === "chat" ? (
                <Avatar person={target.chat.avatar ?? null} size="sm" icon={<Hash className="size-3.5" aria-hidden />} showTooltip={false} mergeMember={false} />
              ) : (
                <Avatar person={target.user as unknown as Record<string, unknown>} size="sm" showTooltip={false} />
              )}
              <span className="min-w-0 flex-1 truncate">{target.name}</span>
            </label>
          </li>
        ))}
      </ul>

      {chosen.size > 0 && (
        <div className="flex items-center justify-between text-xs text-muted-foreground">
          <span>{t("share_task_to_chat.selected_count", { count: chosen.size, defaultValue: "{{count}} selecionada(s)" })}</span>
          <button type="button" className="underline-offset-2 hover:underline" onClick={() => setChosen(new Set())}>
            {t("share_task_to_chat.clear_all", "Limpar seleção")}
          </button>
        </div>
      )}

      {noteOpen ? (
        <Textarea
          value={note}
          onChange={(event) => setNote(event.target.value)}
          placeholder={t("share_task_to_chat.comment_placeholder", "Escreva um comentário (opcional)")}
          aria-label={t("share_task_to_chat.comment_toggle", "Adicionar comentário")}
          autoFocus
        />
      ) : (
        <button type="button" className="self-start text-xs text-muted-foreground underline-offset-2 hover:underline" onClick={() => setNoteOpen(true)}>
          {t("share_task_to_chat.comment_toggle", "Adicionar comentário")}
        </button>
      )}

      {failureText && (
        <p role="alert" className="text-sm text-destructive">
          {failureText}
        </p>
      )}

      <Button type="button" size="sm" disabled={chosenTargets.length === 0 || sending} onClick={() => void send()}>
        {t("share_task_to_chat.send", "Enviar")}
      </Button>
    </div>
  );
}
