// The channel creation form: a name, then the new channel goes into the chat list (even
// one hidden before) and the caller hears its id.

import { useState, type FormEvent } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { readHttpFailure } from "../core/http/httpFailure";
import { toast } from "../kit/toast";
import { Button } from "../kit/ui/button";
import { Input } from "../kit/ui/input";
import { createChannel } from "./chatApi";
import { useChatContext } from "./ChatProvider";

export interface CreateChannelFormProps {
  onCreated: (chatId: number) => void;
  onCancel: () => void;
}

export function CreateChannelForm({ onCreated, onCancel }: CreateChannelFormProps) {
  const { t } = useTranslation();
  const { updateChat } = useChatContext();
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid;
  const [name, setName] = useState("");
  const [creating, setCreating] = useState(false);
  const trimmed = name.trim();

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (trimmed === "" || creating) return;
    setCreating(true);
    try {
      const chat = await createChannel(trimmed);
      updateChat(chat, enterpriseUuid, { force: true });
      onCreated(chat.id);
    } catch (error) {
      toast.error(readHttpFailure(error).message);
    } finally {
      setCreating(false);
    }
  };

  return (
    <form className="flex flex-col gap-3" onSubmit={(event) => void submit(event)}>
      <Input
        autoFocus
        value={name}
        onChange={(event) => setName(event.target.value)}
        aria-label={t("chat_page.sidebar.create_channel", "Criar canal")}
        placeholder={t("chat_page.sidebar.create_channel", "Criar canal")}
        maxLength={120}
      />
      <div className="flex justify-end gap-2">
        <Button type="button" variant="ghost" onClick={onCancel}>
          {t("cancel", "Cancelar")}
        </Button>
        <Button type="submit" disabled={trimmed === "" || creating}>
          {t("chat_page.sidebar.create_channel", "Criar canal")}
        </Button>
      </div>
    </form>
  );
}
