// The dialogs of the chat sections: the hidden chats of a variant to show again, the
// management of a variant's chats (favourite, hide or show, level) and the channel
// dialog that shows a hidden channel or creates one.

import { Eye, EyeOff, Star } from "lucide-react";
import { useState, type ReactNode } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import type { Chat, ChatVariant } from "../../../chat/chat";
import { useChatContext } from "../../../chat/ChatProvider";
import { useDirectories } from "../../../chat/chatQueries";
import { CreateChannelForm } from "../../../chat/CreateChannelForm";
import { NotificationLevelBell } from "../../../chat/NotificationLevelBell";
import { Button } from "../../../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "../../../kit/ui/dialog";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "../../../kit/ui/tabs";
import { ChatAvatar } from "./ChatAvatar";
import { variantEntries, type DialogEntry } from "./chatSectionRules";
import type { ChatSectionActions } from "./useChatSectionActions";

type Text = readonly [string, string];

interface DialogTexts {
  title: Text;
  description: Text;
  empty: Text;
}

const HIDDEN_TEXTS: Record<ChatVariant, DialogTexts> = {
  favorites: { title: ["chat_page.sidebar.hidden_dialog.favorites.title", "Reexibir favorito"], description: ["chat_page.sidebar.hidden_dialog.favorites.description", "Favoritos ocultos da sua barra lateral."], empty: ["chat_page.sidebar.hidden_dialog.favorites.empty", "Nenhum favorito disponível."] },
  people: { title: ["chat_page.sidebar.hidden_dialog.people.title", "Reexibir pessoa"], description: ["chat_page.sidebar.hidden_dialog.people.description", "Pessoas ocultas da sua barra lateral."], empty: ["chat_page.sidebar.hidden_dialog.people.empty", "Nenhuma pessoa disponível."] },
  environments: { title: ["chat_page.sidebar.hidden_dialog.environments.title", "Reexibir ambiente"], description: ["chat_page.sidebar.hidden_dialog.environments.description", "Ambientes ocultos da sua barra lateral."], empty: ["chat_page.sidebar.hidden_dialog.environments.empty", "Nenhum ambiente disponível."] },
  channels: { title: ["chat_page.sidebar.hidden_dialog.channels.title", "Reexibir canal"], description: ["chat_page.sidebar.hidden_dialog.channels.description", "Canais ocultos da sua barra lateral."], empty: ["chat_page.sidebar.hidden_dialog.channels.empty", "Nenhum canal disponível."] },
  connections: { title: ["chat_page.sidebar.hidden_dialog.connections.title", "Reexibir conexão externa"], description: ["chat_page.sidebar.hidden_dialog.connections.description", "Conexões externas ocultas da sua barra lateral."], empty: ["chat_page.sidebar.hidden_dialog.connections.empty", "Nenhuma conexão disponível."] },
};

const MANAGE_HINT = "Estrela favorita, olho oculta/reexibe, sino silencia.";

const MANAGE_TEXTS: Record<ChatVariant, DialogTexts> = {
  favorites: { title: ["chat_page.sidebar.manage.favorites", "Gerenciar favoritos"], description: ["chat_page.sidebar.manage_dialog.favorites.description", "Estrela remove dos favoritos, olho oculta/reexibe, sino silencia."], empty: ["chat_page.sidebar.manage_dialog.favorites.empty", "Nenhum favorito ainda."] },
  people: { title: ["chat_page.sidebar.manage.people", "Gerenciar pessoas"], description: ["chat_page.sidebar.manage_dialog.people.description", `Todas as conversas diretas da barra lateral. ${MANAGE_HINT}`], empty: ["chat_page.sidebar.manage_dialog.people.empty", "Nenhuma pessoa disponível."] },
  environments: { title: ["chat_page.sidebar.manage.environments", "Gerenciar ambientes"], description: ["chat_page.sidebar.manage_dialog.environments.description", `Todos os ambientes da barra lateral. ${MANAGE_HINT}`], empty: ["chat_page.sidebar.manage_dialog.environments.empty", "Nenhum ambiente disponível."] },
  channels: { title: ["chat_page.sidebar.manage.channels", "Gerenciar canais"], description: ["chat_page.sidebar.manage_dialog.channels.description", `Todos os canais da barra lateral. ${MANAGE_HINT}`], empty: ["chat_page.sidebar.manage_dialog.channels.empty", "Nenhum canal disponível."] },
  connections: { title: ["chat_page.sidebar.manage.connections", "Gerenciar conexões externas"], description: ["chat_page.sidebar.manage_dialog.connections.description", `Todas as conexões externas da barra lateral. ${MANAGE_HINT}`], empty: ["chat_page.sidebar.manage_dialog.connections.empty", "Nenhuma conexão disponível."] },
};

function EmptyEntries({ text }: { text: Text }) {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col items-center gap-1 py-6 text-center">
      <p className="font-medium">{t("chat_page.sidebar.dialog_empty_title", "Nada por aqui")}</p>
      <p className="text-sm text-muted-foreground">{t(...text)}</p>
    </div>
  );
}

/** The dialog entries of a variant while the dialog is open: the directories are loaded then. */
function useVariantEntries(variant: ChatVariant, withListed: boolean) {
  const { chats } = useChatContext();
  const directories = useDirectories();
  const entries = variantEntries(directories.data, Object.values(chats), variant, withListed);
  return { entries, loading: directories.isPending };
}

function EntryList({ entries, loading, empty, action }: { entries: DialogEntry[]; loading: boolean; empty: Text; action: (entry: DialogEntry) => ReactNode }) {
  const { t } = useTranslation();
  if (loading) return <p className="py-6 text-center text-sm text-muted-foreground">{t("loading_text", "Carregando...")}</p>;
  if (entries.length === 0) return <EmptyEntries text={empty} />;
  return (
    <ul className="flex max-h-80 flex-col gap-1 overflow-y-auto">
      {entries.map((entry) => (
        <li key={entry.chat.id} data-chat-id={entry.chat.id} className="flex items-center gap-2 rounded-md px-2 py-1.5">
          <ChatAvatar chat={entry.chat} />
          <span className="flex min-w-0 flex-1 flex-col">
            <span data-slot="entry-name" className="truncate text-sm">
              {entry.chat.name}
            </span>
            <OriginText chat={entry.chat} />
          </span>
          {action(entry)}
        </li>
      ))}
    </ul>
  );
}

function OriginText({ chat }: { chat: Chat }) {
  const { t } = useTranslation();
  const text = chat.origin_enterprise?.name ?? (chat.is_external ? t("oxel_connect", "Oxel Connect") : undefined);
  return text ? <span className="truncate text-xs text-muted-foreground">{text}</span> : null;
}

function TitledDialog({ texts, onClose, children }: { texts: DialogTexts; onClose: () => void; children: ReactNode }) {
  const { t } = useTranslation();
  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent>
        <DialogHeader>
          <DialogTitle>{t(...texts.title)}</DialogTitle>
          <DialogDescription>{t(...texts.description)}</DialogDescription>
        </DialogHeader>
        {children}
      </DialogContent>
    </Dialog>
  );
}

interface VariantDialogProps {
  variant: ChatVariant;
  onClose: () => void;
  actions: ChatSectionActions;
}

function HiddenChatList({ variant, actions, onShown }: { variant: ChatVariant; actions: ChatSectionActions; onShown: (chat: Chat) => void }) {
  const { t } = useTranslation();
  const { entries, loading } = useVariantEntries(variant, false);
  const show = async (chat: Chat) => {
    if (await actions.showHidden(chat)) onShown(chat);
  };
  return (
    <EntryList
      entries={entries}
      loading={loading}
      empty={HIDDEN_TEXTS[variant].empty}
      action={({ chat }) => (
        <Button type="button" size="sm" variant="outline" onClick={() => void show(chat)}>
          {t("chat_page.sidebar.show", "Exibir")}
        </Button>
      )}
    />
  );
}

export function HiddenChatsDialog({ variant, onClose, actions }: VariantDialogProps) {
  return (
    <TitledDialog texts={HIDDEN_TEXTS[variant]} onClose={onClose}>
      <HiddenChatList variant={variant} actions={actions} onShown={onClose} />
    </TitledDialog>
  );
}

export function ManageChatsDialog({ variant, onClose, actions }: VariantDialogProps) {
  const { t } = useTranslation();
  const texts = MANAGE_TEXTS[variant];
  const { entries, loading } = useVariantEntries(variant, true);
  return (
    <TitledDialog texts={texts} onClose={onClose}>
      <EntryList
        entries={entries}
        loading={loading}
        empty={texts.empty}
        action={({ chat, listed }) => {
          const favorite = chat.is_favorite === true;
          return (
            <span className="flex items-center gap-0.5">
              <Button
                type="button"
                variant="ghost"
                size="icon-sm"
                aria-pressed={favorite}
                aria-label={favorite ? t("chat_page.sidebar.unfavorite_chat", "Remover dos favoritos") : t("chat_page.favorite", "Favoritar")}
                onClick={() => actions.setFavorite(chat, !favorite)}
              >
                <Star aria-hidden className={favorite ? "fill-current" : undefined} />
              </Button>
              <Button
                type="button"
                variant="ghost"
                size="icon-sm"
                aria-label={listed ? t("chat_page.sidebar.hide_from_sidebar", "Ocultar da barra lateral") : t("chat_page.sidebar.show_in_sidebar", "Reexibir na barra lateral")}
                onClick={() => void actions.toggleListing(chat)}
              >
                {listed ? <Eye aria-hidden /> : <EyeOff aria-hidden />}
              </Button>
              <NotificationLevelBell chat={chat} />
            </span>
          );
        }}
      />
    </TitledDialog>
  );
}

export interface ChannelDialogProps {
  onClose: () => void;
  onOpenChat: (chatId: number) => void;
  actions: ChatSectionActions;
}

export function ChannelDialog({ onClose, onOpenChat, actions }: ChannelDialogProps) {
  const { t } = useTranslation();
  const { entries } = useVariantEntries("channels", false);
  const [tab, setTab] = useState<"browse" | "create">("browse");
  const browsing = entries.length > 0;
  const opened = (chatId: number) => {
    onClose();
    onOpenChat(chatId);
  };
  const form = <CreateChannelForm onCreated={opened} onCancel={onClose} />;
  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent>
        <DialogHeader>
          <DialogTitle>{browsing ? t("chat_page.sidebar.channels_dialog.title", "Canais") : t("chat_page.sidebar.create_channel", "Criar canal")}</DialogTitle>
          <DialogDescription>
            {browsing
              ? t("chat_page.sidebar.channels_dialog.browse_description", "Exiba um canal existente ou crie um novo.")
              : t("chat_page.sidebar.channels_dialog.create_description", "Crie um canal para conversar com membros da empresa.")}
          </DialogDescription>
        </DialogHeader>
        {browsing ? (
          <Tabs value={tab} onValueChange={(value) => setTab(value as "browse" | "create")}>
            <TabsList>
              <TabsTrigger value="browse">{t("chat_page.sidebar.channels_dialog.browse", "Exibir canais")}</TabsTrigger>
              <TabsTrigger value="create">{t("chat_page.sidebar.create_channel", "Criar canal")}</TabsTrigger>
            </TabsList>
            <TabsContent value="browse">
              <HiddenChatList variant="channels" actions={actions} onShown={(chat) => opened(chat.id)} />
            </TabsContent>
            <TabsContent value="create">{form}</TabsContent>
          </Tabs>
        ) : (
          form
        )}
      </DialogContent>
    </Dialog>
  );
}
