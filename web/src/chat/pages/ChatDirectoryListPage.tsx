// One directory: the chats of the variant the user may show, by name, each leading to
// its messages.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link, useLocation } from "react-router";
import { chatsOfLists, matchesVariant, type ChatVariant } from "../chat";
import { useDirectories } from "../chatQueries";
import { chatPath } from "./chatPaths";

const EMPTY_TEXTS: Record<ChatVariant, readonly [string, string]> = {
  favorites: ["chat_page.directories.empty.favorites", "Nenhum favorito ainda"],
  people: ["chat_page.directories.empty.people", "Nenhuma pessoa encontrada"],
  environments: ["chat_page.directories.empty.environments", "Nenhum ambiente encontrado"],
  channels: ["chat_page.directories.empty.channels", "Nenhum canal encontrado"],
  connections: ["chat_page.directories.empty.connections", "Nenhuma conexão externa"],
};

const byName = new Intl.Collator("pt-BR");

export default function ChatDirectoryListPage({ variant }: { variant: ChatVariant }) {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const { data, isPending, isError } = useDirectories();

  if (isPending) return <p className="p-4 text-sm text-muted-foreground">{t("chat_page.loading", "Carregando...")}</p>;
  if (isError) return <p className="p-4 text-sm text-destructive">{t("error_loading_items", "Erro ao carregar itens.")}</p>;

  const chats = chatsOfLists(data)
    .filter((chat) => matchesVariant(chat, variant))
    .sort((a, b) => byName.compare(a.name ?? "", b.name ?? ""));

  if (chats.length === 0) {
    const [key, fallback] = EMPTY_TEXTS[variant];
    return (
      <div className="flex flex-col items-center gap-1 p-8 text-center">
        <p className="font-medium">{t("chat_page.directories.empty_title", "Nada por aqui")}</p>
        <p className="text-sm text-muted-foreground">{t(key, fallback)}</p>
      </div>
    );
  }
  return (
    <ul className="flex flex-col gap-0.5 p-2">
      {chats.map((chat) => (
        <li key={chat.id}>
          <Link to={chatPath(pathname, chat.id)} className="block rounded-lg px-3 py-2 text-sm hover:bg-accent">
            {chat.name}
          </Link>
        </li>
      ))}
    </ul>
  );
}
