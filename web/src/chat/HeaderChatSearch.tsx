// The page header's message search. It searches the current chat: Enter opens that
// chat's search tab with the text. Without a current chat there is nothing to open.

import { Search } from "lucide-react";
import { useState, type KeyboardEvent } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useNavigate } from "react-router";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { pathSegment } from "../core/http/apiPath";
import { Input } from "../kit/ui/input";
import { useChatContext } from "./ChatProvider";

export function chatSearchRoute(enterpriseUuid: string, chatId: number, text: string): string {
  return `/c/${pathSegment(enterpriseUuid)}/chat/${pathSegment(chatId)}/search?q=${encodeURIComponent(text)}`;
}

export function HeaderChatSearch() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { currentChat } = useChatContext();
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid ?? null;
  const [text, setText] = useState("");

  const placeholder = currentChat
    ? t("chat_page.search.placeholder_in_chat", "Buscar na conversa...")
    : t("chat_page.search.placeholder_global", "Buscar mensagens e conversas...");

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter" || event.nativeEvent.isComposing) return;
    if (!currentChat || !enterpriseUuid || text.trim() === "") return;
    event.preventDefault();
    navigate(chatSearchRoute(enterpriseUuid, currentChat.id, text));
  };

  return (
    <div className="relative w-full">
      <Search className="pointer-events-none absolute top-1/2 left-3 size-4 -translate-y-1/2 text-muted-foreground" aria-hidden />
      <Input
        type="search"
        value={text}
        onChange={(event) => setText(event.target.value)}
        onKeyDown={onKeyDown}
        placeholder={placeholder}
        aria-label={placeholder}
        className="pl-9"
      />
    </div>
  );
}
