// The icon and colour of a file by its extension, with a generic one for the rest.

import { File, FileArchive, FileAudio, FileCode, FileImage, FileSpreadsheet, FileText, Presentation, type LucideIcon } from "lucide-react";
import { fileExtension } from "../uploadTransfer";
import { cn } from "../../kit/cn";

interface FileKind {
  icon: LucideIcon;
  colour: string;
}

const KINDS: Readonly<Record<string, FileKind>> = {
  pdf: { icon: FileText, colour: "text-red-500" },
  doc: { icon: FileText, colour: "text-blue-600" },
  docx: { icon: FileText, colour: "text-blue-600" },
  xls: { icon: FileSpreadsheet, colour: "text-green-600" },
  xlsx: { icon: FileSpreadsheet, colour: "text-green-600" },
  csv: { icon: FileSpreadsheet, colour: "text-green-600" },
  ppt: { icon: Presentation, colour: "text-orange-500" },
  pptx: { icon: Presentation, colour: "text-orange-500" },
  txt: { icon: FileText, colour: "text-muted-foreground" },
  zip: { icon: FileArchive, colour: "text-amber-600" },
  rar: { icon: FileArchive, colour: "text-amber-600" },
  "7z": { icon: FileArchive, colour: "text-amber-600" },
  gz: { icon: FileArchive, colour: "text-amber-600" },
  tar: { icon: FileArchive, colour: "text-amber-600" },
  html: { icon: FileCode, colour: "text-orange-600" },
  xml: { icon: FileCode, colour: "text-orange-600" },
  css: { icon: FileCode, colour: "text-sky-500" },
  js: { icon: FileCode, colour: "text-yellow-500" },
  jsx: { icon: FileCode, colour: "text-yellow-500" },
  ts: { icon: FileCode, colour: "text-blue-500" },
  tsx: { icon: FileCode, colour: "text-blue-500" },
  php: { icon: FileCode, colour: "text-indigo-500" },
  sql: { icon: FileCode, colour: "text-cyan-600" },
  vue: { icon: FileCode, colour: "text-emerald-500" },
  svg: { icon: FileImage, colour: "text-pink-500" },
  mp3: { icon: FileAudio, colour: "text-purple-500" },
  wav: { icon: FileAudio, colour: "text-purple-500" },
  ogg: { icon: FileAudio, colour: "text-purple-500" },
  m4a: { icon: FileAudio, colour: "text-purple-500" },
};

const GENERIC: FileKind = { icon: File, colour: "text-muted-foreground" };

export const fileKindOf = (fileName: string): FileKind => KINDS[fileExtension(fileName)] ?? GENERIC;

export function FileTypeIcon({ fileName, className }: { fileName: string; className?: string }) {
  const { icon: Icon, colour } = fileKindOf(fileName);
  return <Icon aria-hidden="true" className={cn("size-5 shrink-0", colour, className)} />;
}
