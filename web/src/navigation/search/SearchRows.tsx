// The rows of the search palette, one kind of result each. Titles, names and message texts
// are other users' text: they render as text only.

import { FileAudio, FileText, FileVideo, Folder, Hash, Lock, MessageSquare, StickyNote } from "lucide-react";
import type { ReactNode } from "react";
import { hexToRgba } from "../../kit/colour/hexToRgba";
import {
  chatDisplayName,
  chatEnvironmentName,
  documentKind,
  messageChatName,
  messageText,
  twoInitials,
  type SearchCard,
  type SearchChat,
  type SearchDocument,
  type SearchEnvironment,
  type SearchMessage,
  type SearchNote,
} from "./globalSearch";

const GREY = "#71717a";

function Line({ children, muted = false }: { children: ReactNode; muted?: boolean }) {
  return <span className={muted ? "truncate text-xs text-muted-foreground" : "truncate"}>{children}</span>;
}

function EnvironmentChip({ environment }: { environment: SearchEnvironment }) {
  const colour = environment.color || GREY;
  return (
    <span className="inline-flex max-w-40 items-center gap-1 rounded px-1.5 text-xs" style={{ backgroundColor: hexToRgba(colour, 0.15) }}>
      {environment.icon && !environment.icon.includes("/") ? <span aria-hidden>{environment.icon}</span> : <span aria-hidden className="size-2 shrink-0 rounded-full" style={{ backgroundColor: colour }} />}
      <span className="truncate">{environment.name}</span>
    </span>
  );
}

export function CardRow({ card }: { card: SearchCard }) {
  return (
    <span className="flex min-w-0 flex-1 flex-col">
      <span className="flex items-center gap-1.5">
        {card.type === "privado" && <Lock aria-hidden className="size-3" />}
        <Line>{card.title || "Sem título"}</Line>
      </span>
      <span className="flex items-center gap-1.5 text-xs text-muted-foreground">
        {card.environment && <EnvironmentChip environment={card.environment} />}
        {card.pipeline?.name && <Line muted>{card.pipeline.name}</Line>}
        {card.type && <Line muted>{card.type}</Line>}
      </span>
    </span>
  );
}

export function ChatRow({ chat }: { chat: SearchChat }) {
  const environment = chatEnvironmentName(chat);
  return (
    <>
      <Hash aria-hidden className="size-4" />
      <span className="flex min-w-0 flex-1 flex-col">
        <Line>{chatDisplayName(chat)}</Line>
        {environment && <Line muted>{environment}</Line>}
      </span>
    </>
  );
}

export function MessageRow({ message }: { message: SearchMessage }) {
  const sender = message.sender?.name ?? "";
  return (
    <>
      {message.sender?.photo ? (
        <img src={message.sender.photo} alt="" className="size-6 shrink-0 rounded-full object-cover" />
      ) : (
        <span aria-hidden className="flex size-6 shrink-0 items-center justify-center rounded-full bg-muted text-[10px] font-semibold">
          {twoInitials(sender)}
        </span>
      )}
      <span className="flex min-w-0 flex-1 flex-col">
        <span className="flex items-center gap-1.5">
          <MessageSquare aria-hidden className="size-3" />
          <Line>{messageChatName(message)}</Line>
          {message.is_read === false && <span data-unread aria-label="Não lida" className="size-2 shrink-0 rounded-full bg-primary" />}
        </span>
        <Line muted>
          {sender && `${sender}: `}
          {messageText(message)}
        </Line>
      </span>
    </>
  );
}

export function NoteRow({ note }: { note: SearchNote }) {
  return (
    <>
      <StickyNote aria-hidden className="size-4" />
      <span className="flex min-w-0 flex-1 flex-col">
        <Line>{note.title || "Sem título"}</Line>
        <span className="flex items-center gap-1.5 text-xs text-muted-foreground">
          {note.card?.title && <Line muted>{note.card.title}</Line>}
          {note.folder?.name && (
            <span className="inline-flex items-center gap-1">
              {note.folder.icon ? <span aria-hidden>{note.folder.icon}</span> : <Folder aria-hidden className="size-3" />}
              <Line muted>{note.folder.name}</Line>
            </span>
          )}
          {note.type && <Line muted>{note.type}</Line>}
        </span>
      </span>
    </>
  );
}

const KIND_ICONS = { video: FileVideo, audio: FileAudio, file: FileText } as const;

export function DocumentRow({ document }: { document: SearchDocument }) {
  const kind = documentKind(document);
  const Icon = kind === "image" ? null : KIND_ICONS[kind];
  return (
    <>
      {Icon ? <Icon aria-hidden className="size-4" /> : <img src={document.urls?.["250"] ?? ""} alt="" className="size-8 shrink-0 rounded object-cover" />}
      <span className="flex min-w-0 flex-1 flex-col">
        <Line>{document.name || "Arquivo sem nome"}</Line>
        {(document.card?.title || document.field_name) && <Line muted>{document.card?.title || document.field_name}</Line>}
      </span>
    </>
  );
}
