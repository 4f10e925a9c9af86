// The chat section of the sidebar: the tabs, then the chats in their sections (dragged to
// reorder, into or out of the favourites), or one column of avatars when the sidebar is
// collapsed; the dialogs to show hidden chats, manage a section and create a channel.

import {
  DndContext,
  PointerSensor,
  closestCenter,
  useDroppable,
  useSensor,
  useSensors,
  type DragEndEvent,
  type DragOverEvent,
  type DragStartEvent,
} from "@dnd-kit/core";
import { SortableContext, verticalListSortingStrategy } from "@dnd-kit/sortable";
import { ChevronDown, ChevronRight, Plus, Settings2 } from "lucide-react";
import { useMemo, useRef, useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { Link, useLocation, useNavigate } from "react-router";
import { chatIdOf, unreadCountOf, type Chat, type ChatVariant } from "../../../chat/chat";
import { useChatContext } from "../../../chat/ChatProvider";
import { useChatList } from "../../../chat/chatQueries";
import { useOptionalEnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { cn } from "../../../kit/cn";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../../kit/ui/dropdown-menu";
import { Button } from "../../../kit/ui/button";
import { SidebarMenuSkeleton, useSidebar } from "../../../kit/ui/sidebar";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../../kit/ui/tooltip";
import { useScrollMemory } from "../../useScrollMemory";
import { ChatAvatar } from "./ChatAvatar";
import { ChatRow } from "./ChatRow";
import { ChannelDialog, HiddenChatsDialog, ManageChatsDialog } from "./ChatSectionDialogs";
import {
  FAVORITES_DROP_ZONE,
  buildSections,
  chatTabOf,
  countText,
  dropOnFavoritesZone,
  dropOutcome,
  moveOver,
  sectionIdLists,
  shownSections,
  type ChatTab,
  type DropOutcome,
  type SectionId,
  type SectionLists,
} from "./chatSectionRules";
import { useChatSectionActions } from "./useChatSectionActions";

const SECTION_LABELS: Record<SectionId, [string, string]> = {
  favorites: ["chat_page.sidebar.sections.favorites", "Favoritos"],
  directs: ["chat_page.sidebar.sections.directs", "Conversas diretas"],
  environments: ["chat_page.sidebar.sections.environments", "Ambientes"],
  channel: ["chat_page.sidebar.sections.channel", "Canais"],
  connections: ["chat_page.sidebar.sections.connections", "Conexões externas"],
};

const SECTION_VARIANTS: Record<SectionId, ChatVariant> = {
  favorites: "favorites",
  directs: "people",
  environments: "environments",
  channel: "channels",
  connections: "connections",
};

const MANAGE_LABELS: Partial<Record<SectionId, [string, string]>> = {
  favorites: ["chat_page.sidebar.manage.favorites", "Gerenciar favoritos"],
  directs: ["chat_page.sidebar.manage.people", "Gerenciar pessoas"],
  environments: ["chat_page.sidebar.manage.environments", "Gerenciar ambientes"],
  channel: ["chat_page.sidebar.manage.channels", "Gerenciar canais"],
};

const HIDDEN_LABELS: Partial<Record<SectionId, [string, string]>> = {
  directs: ["chat_page.sidebar.hidden.people", "Pessoas ocultas"],
  environments: ["chat_page.sidebar.hidden.environments", "Ambientes ocultos"],
  channel: ["chat_page.sidebar.hidden.channels", "Canais ocultos"],
  connections: ["chat_page.sidebar.hidden.connections", "Conexões ocultas"],
};

type OpenDialog = { kind: "hidden" | "manage"; variant: ChatVariant } | { kind: "channel" } | null;

const CHAT_IN_PATH = /\/chat\/(\d+)(?:\/|$)/;

function ChatTabs({ enterpriseUuid }: { enterpriseUuid: string }) {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const { currentChat } = useChatContext();
  const active = chatTabOf(pathname);
  const root = `/c/${enterpriseUuid}/chat`;
  const tabs: { tab: ChatTab; to: string; label: string }[] = [
    { tab: "conversations", to: currentChat ? `${root}/${currentChat.id}/messages` : root, label: t("chat_page.sidebar.nav.conversations", "Conversas") },
    { tab: "scheduled", to: `${root}/scheduled`, label: t("chat_page.tabs.scheduled", "Agendadas") },
    { tab: "directories", to: `${root}/directories/people`, label: t("chat_page.sidebar.nav.directories", "Diretórios") },
  ];
  return (
    <nav className="grid grid-cols-3 gap-1 px-2 pb-2" aria-label={t("chat_page.title", "Conversas")}>
      {tabs.map(({ tab, to, label }) => (
        <Link key={tab} to={to} aria-current={tab === active ? "page" : undefined} className={cn("truncate rounded-md px-2 py-1 text-center text-xs", tab === active ? "bg-sidebar-accent font-medium" : "text-muted-foreground")}>
          {label}
        </Link>
      ))}
    </nav>
  );
}

function FavoritesDropZone() {
  const { t } = useTranslation();
  const { setNodeRef, isOver } = useDroppable({ id: FAVORITES_DROP_ZONE });
  return (
    <div ref={setNodeRef} data-slot="favorites-drop-zone" className={cn("mx-2 my-1 rounded-md border border-dashed p-2 text-center text-xs text-muted-foreground", isOver && "border-primary text-primary")}>
      {isOver ? t("chat_page.sidebar.drop_zone.add_over", "Solte para favoritar") : t("chat_page.sidebar.drop_zone.add_idle", "Arraste aqui para favoritar")}
    </div>
  );
}

interface SectionProps {
  section: SectionId;
  chats: Chat[];
  activeChatId: number | null;
  onSelect: (chatId: number) => void;
  onRemove: (chat: Chat) => void;
  onDialog: (dialog: OpenDialog) => void;
}

function ChatSection({ section, chats, activeChatId, onSelect, onRemove, onDialog }: SectionProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(true);
  const unread = chats.reduce((sum, chat) => sum + unreadCountOf(chat), 0);
  const manage = MANAGE_LABELS[section];
  const hidden = HIDDEN_LABELS[section];
  const variant = SECTION_VARIANTS[section];
  const Chevron = open ? ChevronDown : ChevronRight;
  return (
    <section data-section={section} className="flex flex-col py-1">
      <header className="flex items-center gap-1 px-2">
        <button type="button" aria-expanded={open} className="flex flex-1 items-center gap-1 text-xs font-medium text-muted-foreground" onClick={() => setOpen(!open)}>
          <Chevron aria-hidden className="size-3" />
          <span>{t(...SECTION_LABELS[section])}</span>
          {!open && unread > 0 && <span data-slot="section-unread" className="rounded-full bg-primary px-1.5 text-[10px] text-primary-foreground">{countText(unread)}</span>}
        </button>
        {manage && (
          <Button type="button" variant="ghost" size="icon-sm" className="size-6" aria-label={t(...manage)} onClick={() => onDialog({ kind: "manage", variant })}>
            <Settings2 aria-hidden className="size-3.5" />
          </Button>
        )}
        {section === "channel" && (
          <Button type="button" variant="ghost" size="icon-sm" className="size-6" aria-label={t("chat_page.sidebar.create_channel", "Criar canal")} onClick={() => onDialog({ kind: "channel" })}>
            <Plus aria-hidden className="size-3.5" />
          </Button>
        )}
      </header>
      {open && (
        <SortableContext items={chats.map((chat) => chat.id)} strategy={verticalListSortingStrategy}>
          <ul role="list" aria-label={t(...SECTION_LABELS[section])} className="flex min-h-2 flex-col gap-0.5 px-1">
            {chats.map((chat) => (
              <ChatRow key={chat.id} chat={chat} section={section} active={chat.id === activeChatId} onSelect={onSelect} onRemove={onRemove} />
            ))}
          </ul>
          {section === "channel" && chats.length === 0 && (
            <Button type="button" variant="ghost" size="sm" className="mx-2 justify-start" onClick={() => onDialog({ kind: "channel" })}>
              {t("chat_page.sidebar.create_channel", "Criar canal")}
            </Button>
          )}
        </SortableContext>
      )}
      {open && hidden && (
        <button type="button" className="mx-2 mt-0.5 text-left text-xs text-muted-foreground hover:underline" onClick={() => onDialog({ kind: "hidden", variant })}>
          {t(...hidden)}
        </button>
      )}
    </section>
  );
}

function EmptyChatList({ onDialog }: { onDialog: (dialog: OpenDialog) => void }) {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col items-center gap-2 p-4 text-center text-sm text-muted-foreground">
      <p>{t("chat_page.sidebar.empty", "Nenhuma conversa encontrada")}</p>
      <DropdownMenu>
        <DropdownMenuTrigger asChild>
          <Button type="button" size="sm" variant="outline">
            {t("chat_page.sidebar.create_chat", "Criar conversa")}
          </Button>
        </DropdownMenuTrigger>
        <DropdownMenuContent>
          <DropdownMenuItem onSelect={() => onDialog({ kind: "hidden", variant: "people" })}>{t("chat_page.sidebar.add.people", "Adicionar pessoas")}</DropdownMenuItem>
          <DropdownMenuItem onSelect={() => onDialog({ kind: "channel" })}>{t("chat_page.sidebar.create_channel", "Criar canal")}</DropdownMenuItem>
          <DropdownMenuItem onSelect={() => onDialog({ kind: "hidden", variant: "environments" })}>{t("chat_page.sidebar.add.environment", "Adicionar ambiente")}</DropdownMenuItem>
          <DropdownMenuItem onSelect={() => onDialog({ kind: "hidden", variant: "connections" })}>{t("chat_page.sidebar.add.connection", "Adicionar conexão externa")}</DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>
    </div>
  );
}

function CollapsedColumn({ chats, activeChatId, onSelect }: { chats: Chat[]; activeChatId: number | null; onSelect: (chatId: number) => void }) {
  return (
    <ul className="flex flex-col items-center gap-1 py-1">
      {chats.map((chat) => {
        const unread = unreadCountOf(chat);
        return (
          <li key={chat.id} data-chat-id={chat.id}>
            <Tooltip>
              <TooltipTrigger asChild>
                <button type="button" aria-label={chat.name} aria-current={chat.id === activeChatId ? "page" : undefined} className="relative inline-flex rounded-md p-1" onClick={() => onSelect(chat.id)}>
                  <ChatAvatar chat={chat} />
                  {unread > 0 && <span data-slot="unread-count" className="absolute -top-1 -right-1 rounded-full bg-primary px-1 text-[9px] text-primary-foreground">{countText(unread, 9)}</span>}
                </button>
              </TooltipTrigger>
              <TooltipContent side="right">{chat.name}</TooltipContent>
            </Tooltip>
          </li>
        );
      })}
    </ul>
  );
}

function ChatDialog({ dialog, onClose, onSelect, actions }: { dialog: OpenDialog; onClose: () => void; onSelect: (chatId: number) => void; actions: ReturnType<typeof useChatSectionActions> }) {
  if (!dialog) return null;
  if (dialog.kind === "channel") return <ChannelDialog onClose={onClose} onOpenChat={onSelect} actions={actions} />;
  const VariantDialog = dialog.kind === "hidden" ? HiddenChatsDialog : ManageChatsDialog;
  return <VariantDialog variant={dialog.variant} onClose={onClose} actions={actions} />;
}

/** Whether the pointer (where the dragged row's centre follows it) is below the centre of the row it is over. */
function isBelow({ activatorEvent, delta, over }: DragOverEvent): boolean {
  if (!over || !("clientY" in activatorEvent)) return false;
  const pointerY = (activatorEvent as PointerEvent).clientY + delta.y;
  return pointerY > over.rect.top + over.rect.height / 2;
}

export interface ChatSectionListProps {
  activeChatId: number | null;
  onSelectChat: (chatId: number) => void;
  collapsed: boolean;
  enterpriseUuid: string;
}

export function ChatSectionList({ activeChatId, onSelectChat, collapsed, enterpriseUuid }: ChatSectionListProps) {
  const { chats } = useChatContext();
  const list = useChatList();
  const actions = useChatSectionActions();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const scroller = useRef<HTMLDivElement>(null);
  useScrollMemory(enterpriseId === undefined ? null : `chatlist:${enterpriseId}`, scroller);
  const [dialog, setDialog] = useState<OpenDialog>(null);
  const [dragged, setDragged] = useState<Chat | null>(null);
  const [working, setWorking] = useState<SectionLists | null>(null);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 8 } }));

  const chatList = useMemo(() => Object.values(chats), [chats]);
  const sections = useMemo(() => buildSections(chatList, list.data?.chats_style), [chatList, list.data?.chats_style]);
  const chatById = useMemo(() => new Map(chatList.map((chat) => [chat.id, chat])), [chatList]);
  const lists = working ?? sectionIdLists(sections);
  // A section the dragged chat left stays until the drop, so the rows do not jump.
  const shown = shownSections(sections, lists);
  const chatsOf = (section: SectionId) => lists[section].flatMap((id) => chatById.get(id) ?? []);

  const endDrag = () => {
    setDragged(null);
    setWorking(null);
  };
  const apply = (chat: Chat, outcome: DropOutcome | null) => {
    if (!outcome) return;
    if (outcome.favorite !== undefined) actions.setFavorite(chat, outcome.favorite);
    actions.saveOrder(outcome.section, outcome.order);
  };
  const onDragStart = ({ active }: DragStartEvent) => {
    setDragged(chatById.get(Number(active.id)) ?? null);
    setWorking(sectionIdLists(sections));
  };
  const onDragOver = (event: DragOverEvent) => {
    const overId = chatIdOf(event.over?.id);
    if (!dragged || !working || overId === null) return;
    setWorking(moveOver(working, dragged, overId, isBelow(event)));
  };
  const onDragEnd = ({ over }: DragEndEvent) => {
    const copy = working;
    endDrag();
    if (!dragged || !copy || !over) return;
    if (over.id === FAVORITES_DROP_ZONE) apply(dragged, dropOnFavoritesZone(dragged));
    else {
      const overId = chatIdOf(over.id);
      if (overId !== null) apply(dragged, dropOutcome(copy, dragged, overId));
    }
  };

  const showDropZone = dragged !== null && dragged.is_favorite !== true && sections.favorites.length === 0;
  const nothing = chatList.length === 0;

  let content;
  if (nothing && list.isPending) {
    content = Array.from({ length: 6 }, (_, index) => <SidebarMenuSkeleton key={index} showIcon data-slot="chat-skeleton" />);
  } else if (nothing) {
    content = <EmptyChatList onDialog={setDialog} />;
  } else if (collapsed) {
    content = <CollapsedColumn chats={shown.flatMap(chatsOf)} activeChatId={activeChatId} onSelect={onSelectChat} />;
  } else {
    content = (
      <DndContext sensors={sensors} collisionDetection={closestCenter} onDragStart={onDragStart} onDragOver={onDragOver} onDragEnd={onDragEnd} onDragCancel={endDrag}>
        {showDropZone && <FavoritesDropZone />}
        {shown.map((section) => (
          <ChatSection key={section} section={section} chats={chatsOf(section)} activeChatId={activeChatId} onSelect={onSelectChat} onRemove={(chat) => void actions.toggleListing(chat)} onDialog={setDialog} />
        ))}
      </DndContext>
    );
  }

  return (
    <div className="flex min-h-0 flex-1 flex-col">
      {!collapsed && <ChatTabs enterpriseUuid={enterpriseUuid} />}
      <div ref={scroller} data-slot="chat-list" className="min-h-0 flex-1 overflow-y-auto">
        {content}
      </div>
      <ChatDialog dialog={dialog} onClose={() => setDialog(null)} onSelect={onSelectChat} actions={actions} />
    </div>
  );
}

/** The chat sections as the sidebar shows them: the chat of the address is the active one. */
export function ChatSections() {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { state, isMobile } = useSidebar();
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid;
  if (!enterpriseUuid) return null;
  const activeChatId = chatIdOf(CHAT_IN_PATH.exec(pathname)?.[1]);
  return (
    <ChatSectionList
      activeChatId={activeChatId}
      collapsed={state === "collapsed" && !isMobile}
      enterpriseUuid={enterpriseUuid}
      onSelectChat={(chatId) => void navigate(`/c/${enterpriseUuid}/chat/${chatId}/messages`)}
    />
  );
}
